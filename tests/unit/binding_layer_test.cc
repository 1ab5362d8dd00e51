// The parts of native_fenk that no single script module shows in full.

#include <gtest/gtest.h>

#include "native_fenk/callback.h"
#include "native_fenk/script_class.h"
#include "native_fenk/v8_value_converter.h"
#include "platform/base/command_line.h"
#include "ulvo/common/javascript_environment.h"

namespace fenk {
namespace {

// Calls into script from its destructor, as one that emits does.
class Mortal : public Wrappable {
 public:
  // The base class supplies isolate() and GetWrapper(), the script object that stands for this
  // one, and both are used in the destructor.
  static constexpr char kClassName[] = "Mortal";

  static std::unique_ptr<Mortal> New(Arguments*) {
    return std::make_unique<Mortal>();
  }

  static void BuildPrototype(ObjectTemplateBuilder<Mortal> builder) {
    // The scripts below also call destroy() and isDestroyed(), which come with MakeDestroyable()
    // rather than from a SetMethod() here.
    builder.MakeDestroyable().SetMethod("touch", &Mortal::Touch);
  }

  ~Mortal() override {
    v8::Local<v8::Function> last_words;
    // Get() fails for an object without a lastWords function, such as the second one in
    // ScriptNeverReachesADestroyedObject, and then no script runs.
    if (Dictionary(isolate(), GetWrapper()).Get("lastWords", &last_words)) {
      std::ignore = last_words->Call(isolate()->GetCurrentContext(),
                                     GetWrapper(), 0, nullptr);
    }
  }

 private:
  // The body is empty because only the conversion of the arguments matters: reading the elements
  // of the array can run a getter of the script before this is entered.
  void Touch(Dictionary options, std::vector<int>) {}
};

class BindingLayer : public testing::Test {
 protected:
  // A process can start the engine only once.
  static v8::Isolate* isolate() {
    // The static local runs the lambda on first use, and later tests get the same isolate. The
    // environment is never deleted, so nothing tears the engine down between tests.
    static const auto* const javascript = [] {
      base::CommandLine::Init({"test"});
      namespace Flags = node::ProcessInitializationFlags;
      ulvo::JavascriptEnvironment::Initialize(
          {"test"},
          {Flags::kNoDefaultSignalHandling, Flags::kNoStdioInitialization});
      return new ulvo::JavascriptEnvironment();
    }();
    return javascript->isolate();
  }

  // The value of the script, or else what it threw.
  v8::Local<v8::Value> Evaluate(const char* source) {
    // It has to stand before the script runs, so that a throw is caught here and handed back as a
    // value. Only running may fail: a source that doesn't compile aborts at ToLocalChecked().
    const v8::TryCatch try_catch(isolate());
    v8::Local<v8::Value> result;
    auto script = v8::Script::Compile(context_, StringToV8(isolate(), source));
    return script.ToLocalChecked()->Run(context_).ToLocal(&result)
               ? result
               : try_catch.Exception();
  }

  std::string Describe(const char* source) {
    // An error turns into text such as "Error: message", so a test can compare a throw in the same
    // way as a value.
    return *v8::String::Utf8Value(isolate(), Evaluate(source));
  }

  // The order of these members matters: the context is a local handle and needs the scope before
  // it, and global_ needs the context. Each test gets a new context, so a prototype changed by one
  // doesn't reach the next.
  const v8::HandleScope handle_scope_{isolate()};
  const v8::Local<v8::Context> context_ = v8::Context::New(isolate());
  const v8::Context::Scope context_scope_{context_};
  Dictionary global_{isolate(), context_->Global()};
};

TEST_F(BindingLayer, ReadsValueTrees) {
  // 2 ** 31 is one more than a 32-bit int holds, so it comes out as a double. An object drops
  // undefined values, functions and getters. An object met a second time becomes null, even as a
  // sibling: [o, o] gives o once and then null.
  const std::pair<const char*, const char*> cases[] = {
      {"[3, 3.5, 2 ** 31, 'ü', true]", R"([3,3.5,2147483648.0,"ü",true])"},
      {"[1, , undefined, () => {}]", "[1,null,null]"},
      {"({u: undefined, f() {}, get g() { return 1; }, 7: new Date})",
       R"({"7":{}})"},
      {"o = {}; o.self = o; [o, o]", R"([{"self":null},null])"},
      {"new Proxy({a: 1}, {get() { throw 1; }})", R"({"a":null})"},
      {"Symbol()", "nothing"},
  };
  for (const auto& [source, expected] : cases) {
    const auto tree = V8ValueConverter::FromV8Value(Evaluate(source), context_);
    EXPECT_EQ(tree ? tree->dump() : "nothing", expected);
  }
  // The script nests 100,001 arrays. The converter writes 100 of them and puts null in place of
  // the rest, so the depth of a script's value can't exhaust the native stack.
  const auto deep = Evaluate("a = []; for (i = 0; i < 1e5; i++) a = [a]; a");
  EXPECT_EQ(V8ValueConverter::FromV8Value(deep, context_)->dump(),
            std::string(100, '[') + "null" + std::string(100, ']'));
}

TEST_F(BindingLayer, AKeyOfAValueTreeIsOnlyData) {
  // Had the key been assigned in the ordinary way, it would have replaced the prototype and
  // tree.admin would read true. It must become an own property, which Object.keys() lists.
  global_.Set("tree", base::Value::parse(R"({"__proto__": {"admin": true}})"));
  EXPECT_EQ(Describe("`${tree.admin} ${Object.keys(tree)}`"),
            "undefined __proto__");
}

TEST_F(BindingLayer, AOneShotFunctionRunsOnceWhateverThePrototypesSay) {
  // Every object now inherits a true "called", and functions have no bind. A used-up mark looked
  // up through the prototype would refuse even the first call.
  Evaluate("Object.prototype.called = true; delete Function.prototype.bind");
  int sum = 0;
  global_.Set("add", std::function([&](int number) { sum += number; }));
  Evaluate("add(2)");
  EXPECT_EQ(Describe("add(3)"), "Error: callback can only be called for once");
  EXPECT_EQ(sum, 2);
}

TEST_F(BindingLayer, ScriptNeverReachesADestroyedObject) {
  global_.Set("Mortal", CreateConstructor<Mortal>(isolate()));
  // destroy() runs the destructor, which calls lastWords, which calls destroy() again. The inner
  // call must not delete a second time, and isDestroyed() must already be true while the
  // destructor is still running.
  EXPECT_EQ(Describe("m = new Mortal; m.lastWords = () => { m.destroy(); seen "
                     "= m.isDestroyed(); }; m.destroy(); seen"),
            "true");
  // The getter destroys m while the second argument is being converted, after the call on m has
  // begun. The object therefore has to be checked again after the conversion, or Touch would run
  // on freed memory.
  EXPECT_EQ(Describe("m = new Mortal; m.touch({}, Object.defineProperty([], 0, "
                     "{get: () => (m.destroy(), 1)}))"),
            "Error: Object has been destroyed");
}

}  // namespace
}  // namespace fenk
