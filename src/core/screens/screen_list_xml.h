#pragma once
// The XML form of screen lists, as server files carry them:
//   <ScreenList><Name/><Expanded/><VQ20Screens><Screen>...</Screen>...</VQ20Screens></ScreenList>
// The list record itself (and its archive form) belongs to the project data.
#include <vector>

#include <pugixml.hpp>

#include "core/project/screen_list.h"

namespace nb {

// Reads one `ScreenList`. Each `Screen` is created by its `Type` and read
// with its language tables; a screen that fails is left out. `Name` is
// required, since lists are only ever found by name: without it the answer
// is false and `list` is untouched. `Expanded` is optional.
bool ReadScreenListXml(const pugi::xml_node& listElement, CScreenListData& list);
// Appends `ScreenList`; screens are written with their language tables.
// Objects in the list that are not screens have no XML form and are left out.
pugi::xml_node WriteScreenListXml(pugi::xml_node parent, const CScreenListData& list);

// The `ScreenList` children of a server file's `ScreenDataLists` element, in
// order; lists that fail to read are left out.
std::vector<CScreenListData> ReadScreenListsXml(const pugi::xml_node& screenDataListsElement);

}  // namespace nb
