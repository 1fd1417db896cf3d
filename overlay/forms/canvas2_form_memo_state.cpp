// A loaded memo drawing becomes the overlay's view and route bitmap.
#include "overlay/memo_image.h"
#include "shell/canvas2_form.h"

namespace zelmar::shell {

bool TCanvas2Form::LoadMemoPicture(const QImage& B) {
    if (B.isNull())
        return false;
    overlay::PlaceMemoImage(Bitmaps, B, ImgCanvas->size());
    ImgCanvas->update();
    return true;
}

} // namespace zelmar::shell
