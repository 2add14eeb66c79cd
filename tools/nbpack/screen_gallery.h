#pragma once
// `nbpack new --screen-gallery`: a project whose Client Script shows one
// screen of every screen type, each filled with a few sample texts, so that
// a publisher sees (and can copy) what each type looks like.
#include "core/project/project_data.h"

namespace nbpack {

inline constexpr const char* kScreenGalleryListName = "Every Screen Type";

// Adds the list of sample screens and replaces the Client Script with one
// that shows it and ends the session.
void AddScreenGallery(nb::ProjectData& project);

}  // namespace nbpack
