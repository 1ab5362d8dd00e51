#include "ulvo/renderer/bridge/bridge.h"

#include <node.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/logging.h"
#include "ulvo/renderer/bridge/classes.js.h"
#include "ulvo/renderer/bridge/counterparts.js.h"
#include "ulvo/renderer/bridge/guard.js.h"
#include "ulvo/renderer/bridge/intrinsics.js.h"
#include "ulvo/renderer/bridge/kinds.js.h"
#include "ulvo/renderer/bridge/loans.js.h"
#include "ulvo/renderer/bridge/node_end.js.h"
#include "ulvo/renderer/bridge/node_start.js.h"
#include "ulvo/renderer/bridge/operations.js.h"
#include "ulvo/renderer/bridge/page_end.js.h"
#include "ulvo/renderer/bridge/page_start.js.h"
#include "ulvo/renderer/bridge/parcel_converter.h"
#include "ulvo/renderer/bridge/proxies.js.h"
#include "ulvo/renderer/bridge/references.js.h"
#include "ulvo/renderer/bridge/requests.js.h"
#include "ulvo/renderer/bridge/values.js.h"
#include "ulvo/renderer/bridge/wire.js.h"

namespace ulvo {
namespace {

using engine::ScriptMemory;
using engine::ScriptObject;
using engine::ScriptValue;

// Room for half a million values. Only what is used takes up memory.
constexpr size_t kWireSize = 8 << 20;

struct Script {
  const char* url;
  const char* source;
};

constexpr Script kIntrinsics = {"<bridge>/intrinsics", embedded::kIntrinsicsJs};
constexpr Script kPageStart = {"<bridge>/page_start", embedded::kPageStartJs};
constexpr Script kNodeStart = {"<bridge>/node_start", embedded::kNodeStartJs};
constexpr Script kSharedScripts[] = {
    {"<bridge>/counterparts", embedded::kCounterpartsJs},
    {"<bridge>/wire", embedded::kWireJs},
    {"<bridge>/references", embedded::kReferencesJs},
    {"<bridge>/kinds", embedded::kKindsJs},
    {"<bridge>/loans", embedded::kLoansJs},
    {"<bridge>/values", embedded::kValuesJs},
    {"<bridge>/operations", embedded::kOperationsJs},
    {"<bridge>/classes", embedded::kClassesJs},
    {"<bridge>/requests", embedded::kRequestsJs},
    {"<bridge>/proxies", embedded::kProxiesJs},
};
constexpr Script kPageEnd = {"<bridge>/page_end", embedded::kPageEndJs};
constexpr Script kNodeEnd = {"<bridge>/node_end", embedded::kNodeEndJs};
constexpr Script kGuard = {"<bridge>/guard", embedded::kGuardJs};

// Both call the function that `script` evaluates to with `end`.
bool Run(const Script& script, const engine::ScriptContext& page,
         const ScriptObject& end) {
  const auto function = page.Evaluate(script.source, script.url);
  return function && page.Call(std::get<ScriptObject>(*function), {end});
}

bool Run(const Script& script, const fenk::Dictionary& end) {
  v8::Isolate* const isolate = end.isolate();
  const auto context = isolate->GetCurrentContext();
  v8::ScriptOrigin origin(isolate, fenk::StringToV8(isolate, script.url));
  v8::Local<v8::Script> compiled;
  v8::Local<v8::Value> function;
  v8::Local<v8::Value> argument = end.GetHandle();
  return v8::Script::Compile(context, fenk::StringToV8(isolate, script.source),
                             &origin)
             .ToLocal(&compiled) &&
         compiled->Run(context).ToLocal(&function) &&
         !function.As<v8::Function>()
              ->Call(context, argument, 1, &argument)
              .IsEmpty();
}

ScriptMemory AllocateWire() {
  const std::shared_ptr<void> owner(std::calloc(kWireSize, 1), std::free);
  CHECK(owner);
  return {{static_cast<std::byte*>(owner.get()), kWireSize}, owner};
}

}  // namespace

Bridge::Bridge(engine::ScriptContext page, bool is_guarded)
    : page_(std::move(page)),
      is_guarded_(is_guarded),
      page_end_(page_.CreateRecord({{"isGuarded", is_guarded}})) {
  Run(kIntrinsics, page_, page_end_);
  Run(kPageStart, page_, page_end_);
}

v8::Local<v8::Value> Bridge::Connect(const fenk::Dictionary& library,
                                     const ScriptValue& host) {
  if (isolate_) return {};
  isolate_ = library.isolate();
  const auto context = isolate_->GetCurrentContext();
  node_context_.Reset(isolate_, context);

  const ScriptMemory wire = AllocateWire();
  if (!ConnectPageEnd(wire, host)) return {};

  auto end = fenk::Dictionary::CreateEmpty(isolate_);
  end.Set("isGuarded", is_guarded_)
      .Set("library", library)
      .Set("natives", CreateNodeNatives(wire));
  const auto run = [&](const Script& script) { return Run(script, end); };
  v8::Local<v8::Function> serve, open;
  if (!run(kIntrinsics) || !run(kNodeStart) ||
      !std::ranges::all_of(kSharedScripts, run) || !run(kNodeEnd) ||
      (is_guarded_ && !run(kGuard)) || !end.Get("serve", &serve) ||
      !end.Get("open", &open)) {
    return {};
  }
  node_serve_.Reset(isolate_, serve);
  return open->Call(context, open, 0, nullptr)
      .FromMaybe(v8::Local<v8::Value>());
}

bool Bridge::ConnectPageEnd(const ScriptMemory& wire, const ScriptValue& host) {
  page_.Set(page_end_, "natives", CreatePageNatives(wire));
  page_.Set(page_end_, "host", host);
  const auto run = [&](const Script& script) {
    return Run(script, page_, page_end_);
  };
  if (!std::ranges::all_of(kSharedScripts, run) || !run(kPageEnd)) return false;
  page_serve_ = std::get<ScriptObject>(page_.Get(page_end_, "serve"));
  return true;
}

// In both engines, a native function that has outlived the bridge does nothing
// and answers undefined.
ScriptObject Bridge::CreatePageNatives(const ScriptMemory& wire) {
  using Arguments = std::span<ScriptValue>;
  const auto function = [this](ScriptValue (*body)(Bridge&, Arguments)) {
    return page_.CreateFunction(
        [bridge = weak_factory_.GetWeakPtr(), body](Arguments arguments) {
          return bridge ? body(*bridge, arguments) : ScriptValue();
        });
  };
  return page_.CreateRecord({
      {"memory", wire},
      {"evaluate", page_.CreateEvaluator()},
      {"cross", function([](Bridge& bridge, Arguments) -> ScriptValue {
         return bridge.CrossToNode();
       })},
      {"runTicks", function([](Bridge& bridge, Arguments) -> ScriptValue {
         bridge.RunTicks();
         return {};
       })},
      {"wrapParcel",
       function([](Bridge& bridge, Arguments args) -> ScriptValue {
         return bridge.WrapParcel(std::move(args[0]));
       })},
      {"unwrapParcel", function([](Bridge& bridge, Arguments args) {
         return bridge.UnwrapParcel(std::get<double>(args[0]));
       })},
      {"isShareable", function([](Bridge&, Arguments args) -> ScriptValue {
         return std::holds_alternative<ScriptMemory>(args[0]);
       })},
  });
}

fenk::Dictionary Bridge::CreateNodeNatives(const ScriptMemory& wire) {
  const auto bridge = weak_factory_.GetWeakPtr();
  return fenk::Dictionary::CreateEmpty(isolate_)
      .Set("memory", ScriptValue(wire))
      .SetMethod("cross",
                 [bridge]() -> std::optional<bool> {
                   if (!bridge) return std::nullopt;
                   return bridge->CrossToPage();
                 })
      .SetMethod("wrapParcel",
                 [bridge](ScriptValue content) {
                   return bridge ? bridge->WrapParcel(std::move(content)) : 0;
                 })
      .SetMethod("unwrapParcel",
                 [bridge](double number) {
                   return bridge ? bridge->UnwrapParcel(number) : ScriptValue();
                 })
      .SetMethod("isShareable", [] { return true; });
}

bool Bridge::CrossToNode() {
  const v8::HandleScope handle_scope(isolate_);
  const auto context = node_context_.Get(isolate_);
  const v8::Context::Scope context_scope(context);
  const v8::TryCatch stack_overflow(isolate_);
  return !node_serve_.Get(isolate_)
              ->Call(context, v8::Undefined(isolate_), 0, nullptr)
              .IsEmpty();
}

bool Bridge::CrossToPage() {
  ++calls_to_page_;
  const bool was_served = page_.Call(page_serve_).has_value();
  --calls_to_page_;
  return was_served;
}

void Bridge::RunTicks() {
  const v8::HandleScope handle_scope(isolate_);
  const auto context = node_context_.Get(isolate_);
  const v8::Context::Scope context_scope(context);
  // Closing the outermost callback scope is what makes Node.js run its queues.
  const node::CallbackScope scope(node::GetCurrentEnvironment(context),
                                  context->Global(), {0, 0});
}

double Bridge::WrapParcel(ScriptValue content) {
  parcels_.emplace(++last_parcel_, std::move(content));
  return last_parcel_;
}

ScriptValue Bridge::UnwrapParcel(double number) {
  auto parcel = parcels_.extract(number);
  return parcel ? std::move(parcel.mapped()) : ScriptValue();
}

}  // namespace ulvo
