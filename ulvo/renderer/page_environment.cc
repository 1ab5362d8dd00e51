#include "ulvo/renderer/page_environment.h"

#include "native_fenk/event_emitter.h"
#include "native_fenk/v8_value_converter.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/renderer/page_globals.js.h"
#include "ulvo/renderer/renderer_node.h"

namespace ulvo {
namespace {

thread_local PageEnvironment* g_current = nullptr;

v8::Local<v8::Value> Connect(v8::Isolate* isolate,
                             const fenk::Dictionary& library) {
  PageEnvironment* page = PageEnvironment::From(isolate);
  return page ? page->ConnectBridge(library) : v8::Local<v8::Value>();
}

const BuiltinModule kModule("ulvo_renderer_bridge",
                            [](fenk::Dictionary exports) {
                              exports.SetMethod("connect", Connect);
                            });

}  // namespace

PageEnvironment::PageEnvironment(engine::RenderView& view, bool has_integration)
    : view_(view),
      bridge_(view.GetScriptContext(), /*is_guarded=*/!has_integration) {
  g_current = this;
  const engine::ScriptContext page = view.GetScriptContext();
  const auto install =
      page.Evaluate(embedded::kPageGlobalsJs, "<bridge>/page_globals");
  if (!install) return;
  const auto start = page.CreateFunction(
      [start = weak_factory_.Bind(&PageEnvironment::Start)](auto) {
        start();
        return engine::ScriptValue();
      });
  globals_ = page.Call(std::get<engine::ScriptObject>(*install),
                       {start, has_integration})
                 .value_or(engine::ScriptValue());
}

PageEnvironment::~PageEnvironment() {
  if (g_current == this) g_current = nullptr;
  if (context_.IsEmpty()) return;
  RendererNode& node = RendererNode::Get();
  const v8::HandleScope scope(node.isolate());
  node.FreeEnvironment(context_.Get(node.isolate()));
}

PageEnvironment* PageEnvironment::Current() { return g_current; }

PageEnvironment* PageEnvironment::From(v8::Isolate* isolate) {
  return g_current && g_current->context_ == isolate->GetCurrentContext()
             ? g_current
             : nullptr;
}

void PageEnvironment::Start() {
  if (!context_.IsEmpty()) return;
  RendererNode& node = RendererNode::Get();
  const v8::HandleScope scope(node.isolate());
  const auto context = node.CreateContext();
  if (context.IsEmpty()) return;
  context_.Reset(node.isolate(), context);
  node.LoadEnvironment(context);
}

v8::Local<v8::Value> PageEnvironment::ConnectBridge(
    const fenk::Dictionary& library) {
  return bridge_.Connect(library, globals_);
}

void PageEnvironment::EmitMessage(const std::u16string& channel,
                                  const base::ListValue& arguments) {
  if (context_.IsEmpty()) return;
  v8::Isolate* const isolate = RendererNode::Get().isolate();
  const v8::HandleScope handle_scope(isolate);
  const auto context = context_.Get(isolate);
  const v8::Context::Scope context_scope(context);

  v8::Local<v8::Value> ipc;
  if (!context->Global()
           ->GetPrivate(context, fenk::HiddenKey(isolate, "ipc"))
           .ToLocal(&ipc) ||
      !ipc->IsObject()) {
    return;
  }
  std::vector<v8::Local<v8::Value>> values = {
      fenk::ConvertToV8(isolate, channel),
      fenk::Dictionary::CreateEmpty(isolate).Set("sender", ipc).GetHandle()};
  for (const base::Value& argument : arguments)
    values.push_back(fenk::ConvertToV8(isolate, argument));
  fenk::CallEmitWithArgs(isolate, ipc.As<v8::Object>(), std::move(values));
}

}  // namespace ulvo
