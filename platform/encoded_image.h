#pragma once
// A picture file encoded in memory, ready to be written whole, or the encoder's reason why not.
#include <QByteArray>
#include <QString>

namespace zelmar::platform {

// Why a picture file could not be made, for the user.
inline const QString kNoPictureMessage = QStringLiteral("保存する画像がありません。");
inline const QString kEncodeFailedMessage = QStringLiteral("画像を圧縮できませんでした。");

struct EncodedImage {
    QByteArray bytes; // the whole file; empty on failure
    QString error;    // one of the messages above when it failed
    bool ok() const { return !bytes.isEmpty(); }
};

} // namespace zelmar::platform
