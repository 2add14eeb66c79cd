/*
 * Reloads a screen's three pictures from the host's image files: a banner only when the screen's
 * banner style names that banner, and the body whenever an image is named.
 */
#include "ui/screens/screen_images.h"

#include "core/project/image_record.h"
#include "ui/screens/screen_host.h"

namespace nb {

void ScreenImages::Load(const CWIZScreenBase& screen, const ScreenHost& host) {
    // Cleared first, so a reload never keeps an earlier picture.
    top.Reset();
    side.Reset();
    body.Reset();
    const CStyleData& style = screen.styleData;
    if (screen.bannerStyle == kBannerTop && !style.topBannerImage.empty())
        top.Load(host.ImageFile(style.topBannerImage, kImageTopBanner));
    if (screen.bannerStyle == kBannerSide && !style.sideBannerImage.empty())
        side.Load(host.ImageFile(style.sideBannerImage, kImageSideBanner));
    if (!style.bodyImage.empty())
        body.Load(host.ImageFile(style.bodyImage, style.bodyFill ? kImageBodyFill : kImageBody));
}

}  // namespace nb
