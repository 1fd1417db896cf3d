#pragma once
// JPEG files through libjpeg, at exactly the quality the program computes.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace zelmar::output {

// Why a picture file could not be made, for the user.
inline const QString kNoPictureMessage = QStringLiteral("保存する画像がありません。");
inline const QString kEncodeFailedMessage = QStringLiteral("画像を圧縮できませんでした。");

struct EncodedImage {
    QByteArray bytes; // the whole file; empty on failure
    QString error;    // one of the messages above when it failed
    bool ok() const { return !bytes.isEmpty(); }
};

// Baseline JPEG of the picture's colours (alpha is dropped). quality 1 to 100 sets libjpeg's
// quality scaling of the standard tables; without it the library's defaults apply.
EncodedImage encodeJpeg(const QImage& image, std::optional<int> quality);

} // namespace zelmar::output
