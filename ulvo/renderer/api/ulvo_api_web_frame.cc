// The page's own frame, as the module "webFrame" gives it to the page: its
// name, its zoom, its spell checker and the privileges of URL schemes. The
// object belongs to the document in whose environment the module was loaded,
// and does nothing once that document has gone.

#include <cmath>
#include <memory>

#include "native_fenk/script_class.h"
#include "platform/engine/renderer/render_view.h"
#include "ulvo/common/api/api_messages.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/renderer/api/ulvo_api_spell_check_client.h"
#include "ulvo/renderer/page_environment.h"

namespace ulvo::api {
namespace {

// Zoom is kept between a quarter and five times the normal size; a level is
// the power of 1.2 that gives the factor.
constexpr double kZoomBase = 1.2;
constexpr double kMinZoomFactor = 0.25;
constexpr double kMaxZoomFactor = 5;

double ToLevel(double factor) { return std::log(factor) / std::log(kZoomBase); }
double ToFactor(double level) { return std::pow(kZoomBase, level); }

class WebFrame : public fenk::Wrappable {
 public:
  static constexpr char kClassName[] = "WebFrame";

  static void BuildPrototype(fenk::ObjectTemplateBuilder<WebFrame> builder) {
    builder.SetMethod("setName", &WebFrame::SetName)
        .SetMethod("setZoomLevel", &WebFrame::SetZoomLevel)
        .SetMethod("getZoomLevel", &WebFrame::GetZoomLevel)
        .SetMethod("setZoomFactor", &WebFrame::SetZoomFactor)
        .SetMethod("getZoomFactor", &WebFrame::GetZoomFactor)
        .SetMethod("setZoomLevelLimits", &WebFrame::SetZoomLevelLimits)
        .SetMethod("setSpellCheckProvider", &WebFrame::SetSpellCheckProvider)
        .SetMethod("registerURLSchemeAsSecure",
                   &WebFrame::RegisterURLSchemeAsSecure)
        .SetMethod("registerURLSchemeAsBypassingCSP",
                   &WebFrame::RegisterURLSchemeAsBypassingCSP)
        .SetMethod("registerURLSchemeAsPrivileged",
                   &WebFrame::RegisterURLSchemeAsPrivileged);
  }

  explicit WebFrame(PageEnvironment& environment)
      : environment_(environment.GetWeakPtr()) {}

  ~WebFrame() override {
    engine::RenderView* view = GetView();
    if (view && spell_check_client_ &&
        view->spell_check_client() == spell_check_client_.get()) {
      view->SetSpellCheckClient(nullptr);
    }
  }

 private:
  // Null once the document has gone, or is going.
  engine::RenderView* GetView() const {
    if (!environment_ || environment_.get() != PageEnvironment::Current())
      return nullptr;
    return &environment_->view();
  }

  void SetName(const std::string& name) {
    if (engine::RenderView* view = GetView()) view->SetMainFrameName(name);
  }

  double SetZoomLevel(double level) {
    engine::RenderView* view = GetView();
    if (!view) return 0;
    if (std::isnan(level)) return GetZoomLevel();
    level = std::clamp(level, ToLevel(kMinZoomFactor), ToLevel(kMaxZoomFactor));
    // For the guests of the page, which follow it.
    view->channel().Send(UlvoViewHostMsg_ZoomLevelChanged::Create(level));
    return ToLevel(view->SetZoomFactor(ToFactor(level)));
  }

  double GetZoomLevel() {
    engine::RenderView* view = GetView();
    return view ? ToLevel(view->GetZoomFactor()) : 0;
  }

  double SetZoomFactor(double factor) {
    return ToFactor(SetZoomLevel(ToLevel(factor)));
  }

  double GetZoomFactor() { return ToFactor(GetZoomLevel()); }

  // Would limit pinch scaling, for which WebKitGTK takes no limits. The zoom
  // of the page keeps its own.
  void SetZoomLevelLimits(float minimum, float maximum) {}

  void SetSpellCheckProvider(fenk::Arguments* args, const std::string& language,
                             bool auto_correct,
                             v8::Local<v8::Object> provider) {
    v8::Isolate* const isolate = args->isolate();
    bool has_function = false;
    if (!provider
             ->Has(isolate->GetCurrentContext(),
                   fenk::StringToV8(isolate, "spellCheck"))
             .To(&has_function) ||
        !has_function) {
      return args->ThrowError("\"spellCheck\" has to be defined");
    }
    engine::RenderView* view = GetView();
    if (!view) return;
    auto client = std::make_shared<SpellCheckClient>(
        language, auto_correct, isolate, provider, environment_);
    // The view lets go of the earlier one first. A check that is asking that
    // one holds it until it has finished.
    view->SetSpellCheckClient(client);
    spell_check_client_ = std::move(client);
  }

  void RegisterURLSchemeAsSecure(const std::string& scheme) {
    if (engine::RenderView* view = GetView())
      view->RegisterSecureScheme(scheme);
  }

  void RegisterURLSchemeAsBypassingCSP(const std::string& scheme) {
    if (engine::RenderView* view = GetView()) view->ExemptSchemeFromCsp(scheme);
  }

  void RegisterURLSchemeAsPrivileged(const std::string& scheme) {
    RegisterURLSchemeAsSecure(scheme);
    RegisterURLSchemeAsBypassingCSP(scheme);
  }

  const base::WeakPtr<PageEnvironment> environment_;
  std::shared_ptr<SpellCheckClient> spell_check_client_;
};

void Initialize(fenk::Dictionary exports) {
  PageEnvironment* environment = PageEnvironment::From(exports.isolate());
  if (!environment) return;
  exports.Set("webFrame",
              fenk::CreateHandle(exports.isolate(),
                                 std::make_unique<WebFrame>(*environment)));
}

const BuiltinModule kModule("ulvo_renderer_web_frame", Initialize);

}  // namespace
}  // namespace ulvo::api
