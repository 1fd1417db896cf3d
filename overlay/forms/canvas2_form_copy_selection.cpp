// The copy selection over the map and its menu: "コピー" puts what the user sees inside the frame
// (map and drawings) on the clipboard, "クリア" erases the drawings inside it, "選択解除" drops it.
#include "overlay/copy_selection.h"
#include "platform/screen_capture.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>

namespace zelmar::shell {

namespace {
enum MenuRow { kMenuCopy = 0, kMenuClear = 1, kMenuFreeSelection = 2 };
} // namespace

void TCanvas2Form::connectCopyMenu() {
    connect(ListBoxMenu, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        switch (ListBoxMenu->row(item)) {
        case kMenuCopy:
            MenuCopyClick();
            break;
        case kMenuClear:
            MenuClearClick();
            break;
        case kMenuFreeSelection:
            MenuFreeSelectionClick();
            break;
        default:
            break;
        }
    });
}

void TCanvas2Form::endCopySelection() {
    SelectionForCopy->hide();
    ListBoxMenu->hide();
    ListBoxMenu->setCurrentRow(-1);
    ListBoxMenu->clearSelection();
}

void TCanvas2Form::SelectionForCopyMouseDown(Qt::MouseButton button, QPointF pos) {
    if (button == Qt::RightButton) {
        ListBoxMenu->show();
        ListBoxMenu->setCurrentRow(-1);
        ListBoxMenu->clearSelection();
        ListBoxMenu->move(overlay::CopyMenuPlace(SelectionForCopy->Rect().topLeft() + pos,
                                                 ListBoxMenu->size(), size()));
        ListBoxMenu->raise();
    } else if (button == Qt::LeftButton) {
        platform::setSystemCursorFromFile(main_->Folda + QStringLiteral("Data/Drag.cur"));
    }
}

void TCanvas2Form::SelectionForCopyMouseUp() {
    platform::reloadSystemCursors();
}

void TCanvas2Form::MenuFreeSelectionClick() {
    endCopySelection();
    main_->ShowHelp(kMemoHelpText);
}

void TCanvas2Form::MenuClearClick() {
    endCopySelection();
    const QRect erased =
        overlay::ClearFramedArea(Bitmaps, SelectionForCopy->Rect(), ImgCanvas->y());
    ImgCanvas->update(erased);
    main_->ShowHelp(kMemoHelpText);
}

void TCanvas2Form::MenuCopyClick() {
    TZelmar_MainForm* m = main_;
    endCopySelection();
    // Blinds and centre mark off, and time for the screen to show the map without the frame.
    if (!m->TakeCoversOffForCapture())
        return;
    const QImage picture =
        platform::captureScreen(overlay::CaptureRect(screenPos(), SelectionForCopy->Rect()));
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
    m->PutCoversBackAfterCapture();
    m->ShowHelp(kMemoHelpText);
}

} // namespace zelmar::shell
