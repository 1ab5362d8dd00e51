// The clipboard module, in every process. All of it is synchronous, and only a
// wrong argument throws.

#include "platform/engine/clipboard.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/clipboard_formats.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

namespace ulvo::clipboard {
namespace {

Type ClipboardTypeFromArguments(fenk::Arguments* args) {
  std::string name;
  args->GetNext(&name);
  return name == "selection" ? Type::kSelection : Type::kStandard;
}

struct Batch {
  std::optional<std::string> text;
  std::optional<std::string> html;
  base::Image image;
};

// An empty text or markup still empties the clipboard; an empty image does not.
void Commit(const Batch& batch, fenk::Arguments* args) {
  const base::Bitmap bitmap = batch.image.GetBitmap();
  if (!batch.text && !batch.html && bitmap.IsEmpty()) return;
  desktop::ClipboardItems items;
  AddText(items, batch.text.value_or(""));
  AddHtml(items, batch.html.value_or(""));
  AddBitmap(items, bitmap);
  engine::WriteClipboard(ClipboardTypeFromArguments(args), std::move(items));
}

std::vector<std::string> AvailableFormats(fenk::Arguments* args) {
  return ListFormats(ClipboardTypeFromArguments(args));
}

bool Has(const std::string& format, fenk::Arguments* args) {
  return !engine::FindClipboardTargets(ClipboardTypeFromArguments(args),
                                       {TargetOfFormat(format)})
              .empty();
}

std::string Read(const std::string& format) {
  auto item = engine::ReadClipboard(Type::kStandard, {TargetOfFormat(format)});
  return item ? std::move(item->data) : "";
}

void Write(const fenk::Dictionary& data, fenk::Arguments* args) {
  Batch batch;
  data.Get("text", &batch.text);
  data.Get("html", &batch.html);
  data.Get("image", &batch.image);
  Commit(batch, args);
}

std::string ReadText(fenk::Arguments* args) {
  return GetText(ClipboardTypeFromArguments(args));
}

void WriteText(const std::string& text, fenk::Arguments* args) {
  Commit({.text = text}, args);
}

std::string ReadHtml(fenk::Arguments* args) {
  return GetHtml(ClipboardTypeFromArguments(args));
}

void WriteHtml(const std::string& markup, fenk::Arguments* args) {
  Commit({.html = markup}, args);
}

base::Image ReadImage(fenk::Arguments* args) {
  return base::Image(GetBitmap(ClipboardTypeFromArguments(args)));
}

void WriteImage(const base::Image& image, fenk::Arguments* args) {
  Commit({.image = image}, args);
}

void Clear(fenk::Arguments* args) { Commit({.text = ""}, args); }

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("availableFormats", AvailableFormats)
      .SetMethod("has", Has)
      .SetMethod("read", Read)
      .SetMethod("write", Write)
      .SetMethod("readText", ReadText)
      .SetMethod("writeText", WriteText)
      .SetMethod("readHtml", ReadHtml)
      .SetMethod("writeHtml", WriteHtml)
      .SetMethod("readImage", ReadImage)
      .SetMethod("writeImage", WriteImage)
      .SetMethod("clear", Clear);
}

const BuiltinModule kModule("ulvo_common_clipboard", Initialize);

}  // namespace
}  // namespace ulvo::clipboard
