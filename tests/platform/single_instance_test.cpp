/*
 * Checks that a lock name has one holder at a time, within one process and across a fork, and that
 * the holder's end, by destruction or SIGKILL, frees it. Each test draws a fresh name, so parallel
 * runs do not collide.
 */
#include "platform/single_instance.h"

#include <QUuid>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using zelmar::platform::SingleInstanceLock;

namespace {
QString uniqueName() {
    return QStringLiteral("ZelmarTest-") + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    const QString name = uniqueName();
    auto first = std::make_unique<SingleInstanceLock>(name);
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->tryAcquire()) << "asking again keeps it";
    SingleInstanceLock second(name);
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceLock, ACrashedHolderReleasesTheLock) {
    const QString name = uniqueName();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceLock lock(name);
        const char ok = lock.tryAcquire() ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause(); // killed below, never unlocks by itself
        _exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried the lock, so the parent cannot get there first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    SingleInstanceLock mine(name);
    EXPECT_FALSE(mine.tryAcquire());
    kill(child, SIGKILL);
    // kill only sends the signal; waiting makes sure the child is gone before the lock is tried
    // again.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.tryAcquire());
}
