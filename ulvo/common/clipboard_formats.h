// Text, markup and images on the clipboard: which targets stand for them, and
// how other programs encode them. What is absent reads as empty.

#pragma once

#include <string>
#include <vector>

#include "platform/base/bitmap.h"
#include "platform/desktop/clipboard.h"

namespace ulvo::clipboard {

using Type = desktop::ClipboardType;

// Of "text/plain", "text/html", "text/rtf" and "image/png", in this order.
std::vector<std::string> ListFormats(Type type);

// The target that script means by the name of a format.
std::string TargetOfFormat(const std::string& format);

std::string GetText(Type type);
// Only the fragment that was copied, without the document around it.
std::string GetHtml(Type type);
base::Bitmap GetBitmap(Type type);

// Each adds nothing for an empty value.
void AddText(desktop::ClipboardItems& items, const std::string& text);
void AddHtml(desktop::ClipboardItems& items, const std::string& markup);
void AddBitmap(desktop::ClipboardItems& items, const base::Bitmap& bitmap);

}  // namespace ulvo::clipboard
