// A loaded memo drawing becomes the overlay's view and route bitmap.
#include "overlay/memo_image.h"
#include "shell/canvas2_form.h"

namespace zelmar::shell {

bool TCanvas2Form::LoadMemoPicture(const QImage& B) {
    if (B.isNull())
        return false;
    overlay::OverlayBitmaps b;
    overlay::PlaceMemoImage(b, B, ImgCanvas->size());
    ImgCanvas->Bitmap = std::move(b.View);
    if (!RootBTM)
        RootBTM = std::make_unique<QImage>();
    *RootBTM = std::move(b.RootBTM);
    GentenPos = QPointF(0, 0);
    ImgCanvas->update();
    return true;
}

} // namespace zelmar::shell
