#pragma once
// The texts of a scrolling text in HTML mode: the document it writes, and
// the plain text shown where no web view can be made.
#include <string>

namespace nb {

// Text that holds no "<html" (in any case) is wrapped in an html element.
std::string WrapHtmlDocument(const std::string& text);

// The readable text of an HTML document: tags dropped (with the contents of
// script and style elements), line breaks where blocks end, entities decoded,
// runs of white space inside the text made one space.
std::string HtmlToPlainText(const std::string& html);

}  // namespace nb
