// The script class Tray: an icon in the panel's tray. It owns the icon and
// turns what happens to it into events. Its menus are the models of Menus,
// which the icon shares; the script library keeps the Menu of the context menu
// alive, since that answers for the items.

#include <memory>

#include "platform/desktop/key_event.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/api/ulvo_api_menu.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/ui/tray_icon.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

namespace ulvo::api {
namespace {

class Tray : public TrackableObject<Tray>, private TrayIconObserver {
 public:
  static constexpr char kClassName[] = "Tray";

  static void BuildPrototype(fenk::ObjectTemplateBuilder<Tray> builder) {
    builder.MakeDestroyable()
        .SetMethod("setImage", &Tray::Forward<&TrayIcon::SetImage, base::Image>)
        .SetMethod("setPressedImage",
                   &Tray::Forward<&TrayIcon::SetPressedImage, base::Image>)
        .SetMethod("setToolTip",
                   &Tray::Forward<&TrayIcon::SetToolTip, std::string>)
        .SetMethod("setTitle", &Tray::Forward<&TrayIcon::SetTitle, std::string>)
        .SetMethod("setHighlightMode",
                   &Tray::Forward<&TrayIcon::SetHighlightMode, bool>)
        .SetMethod("displayBalloon", &Tray::DisplayBalloon)
        .SetMethod("popUpContextMenu", &Tray::PopUpContextMenu)
        .SetMethod("_setContextMenu", &Tray::SetContextMenu);
  }

  static std::unique_ptr<Tray> New(fenk::Arguments* args) {
    base::Image image;
    if (!args->GetNext(&image)) {
      args->ThrowError();
      return nullptr;
    }
    if (!Browser::Get().IsReady()) {
      args->ThrowError("Cannot create Tray before app is ready");
      return nullptr;
    }
    return std::make_unique<Tray>(image);
  }

  explicit Tray(const base::Image& image) {
    tray_icon_->SetImage(image);
    tray_icon_->AddObserver(this);
  }

  // The icon may outlive this object for as long as it is reporting a click.
  ~Tray() override { tray_icon_->RemoveObserver(this); }

 private:
  template <auto kMethod, typename Value>
  void Forward(const Value& value) {
    (*tray_icon_.*kMethod)(value);
  }

  void DisplayBalloon(fenk::Arguments* args, const fenk::Dictionary& options) {
    base::Image icon;
    options.Get("icon", &icon);
    std::u16string title, content;
    if (!options.Get("title", &title) || !options.Get("content", &content)) {
      args->ThrowError("'title' and 'content' must be defined");
      return;
    }
    tray_icon_->DisplayBalloon(icon, title, content);
  }

  // Both arguments are optional, and neither is an error: without a Menu the
  // icon shows nothing, and without a point the menu opens at the cursor.
  void PopUpContextMenu(fenk::Arguments* args) {
    Menu* menu = nullptr;
    args->GetNext(&menu);
    base::Point point;
    args->GetNext(&point);
    // The chosen item may destroy this Tray.
    const std::shared_ptr<TrayIcon> icon = tray_icon_;
    icon->PopUpContextMenu(point, menu ? menu->model() : nullptr);
  }

  void SetContextMenu(Menu* menu) { tray_icon_->SetContextMenu(menu->model()); }

  // The listeners of a click read the modifiers from their event.
  void EmitWithModifiers(std::string_view name, const base::Rect& bounds,
                         int modifiers) {
    if (!isolate()) return;
    fenk::Locker locker(isolate());
    if (GetWrapper().IsEmpty()) return;
    v8::Context::Scope scope(GetWrapper()->GetCreationContextChecked());
    const auto held =
        fenk::Dictionary::CreateEmpty(isolate())
            .Set("shiftKey", bool(modifiers & desktop::kShiftDown))
            .Set("ctrlKey", bool(modifiers & desktop::kControlDown))
            .Set("altKey", bool(modifiers & desktop::kAltDown))
            .Set("metaKey", bool(modifiers & desktop::kCommandDown));
    EmitWithEvent(name, CreateCustomEvent(isolate(), held.GetHandle()), bounds);
  }

  // TrayIconObserver:
  void OnClicked(const base::Rect& bounds, int modifiers) override {
    EmitWithModifiers("click", bounds, modifiers);
  }
  void OnDoubleClicked(const base::Rect& bounds, int modifiers) override {
    EmitWithModifiers("double-click", bounds, modifiers);
  }
  void OnRightClicked(const base::Rect& bounds, int modifiers) override {
    EmitWithModifiers("right-click", bounds, modifiers);
  }
  void OnBalloonShow() override { Emit("balloon-show"); }
  void OnBalloonClicked() override { Emit("balloon-click"); }
  void OnBalloonClosed() override { Emit("balloon-closed"); }
  void OnDrop() override { Emit("drop"); }
  void OnDropFiles(const std::vector<std::string>& paths) override {
    Emit("drop-files", paths);
  }
  void OnDragEntered() override { Emit("drag-enter"); }
  void OnDragExited() override { Emit("drag-leave"); }
  void OnDragEnded() override { Emit("drag-end"); }

  const std::shared_ptr<TrayIcon> tray_icon_ = TrayIcon::Create();
};

void Initialize(fenk::Dictionary exports) {
  exports.Set(Tray::kClassName,
              fenk::CreateConstructor<Tray>(exports.isolate()));
}

const BuiltinModule kModule("ulvo_browser_tray", Initialize);

}  // namespace
}  // namespace ulvo::api
