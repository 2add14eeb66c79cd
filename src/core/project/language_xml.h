#pragma once
// The XML form of a language table, as screens and server files carry it:
//   <WIZ70Messages>
//     <Language><Name/><MsgFile/><RTL/><Default/><Primary/>
//               <Secondary><ID/>...</Secondary></Language>
//     <Messages><MSG_KEY>text</MSG_KEY>...</Messages>
//   </WIZ70Messages>
#include <string>

#include <pugixml.hpp>

#include "core/project/language_records.h"

namespace nb {

// Reads one <WIZ70Messages> element. Fails (false, `table` untouched) when
// Language, its Name or Primary, or Messages is missing. MsgFile, RTL,
// Default and Secondary are optional; a non-empty MsgFile sets the
// has-message-file flag. Every element inside Messages is one message: its
// tag is the key, its text the message.
bool ReadLanguageFileXml(const pugi::xml_node& wiz70Messages, CWIZLanguageFile& table);

// Appends <WIZ70Messages> for the table to `parent`. The has-message-file
// flag is not written: a reader derives it from MsgFile. A message whose key
// cannot be an element name (see IsXmlElementName) cannot be written and is
// left out.
pugi::xml_node WriteLanguageFileXml(pugi::xml_node parent, const CWIZLanguageFile& table);

// True when the text is usable as an XML element name: a letter, '_', ':' or
// a non-ASCII byte first, then also digits, '-' and '.'.
bool IsXmlElementName(const std::string& text);

}  // namespace nb
