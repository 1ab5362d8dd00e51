// Makes native callables callable from script. The C++ signature is the whole
// declaration: parameters are converted in order, the first that does not fit
// throws, and the result is converted back.
//
// A parameter of type `v8::Isolate*` or `Arguments*` takes no script argument.
// A member function gets its object from the receiver of the call.

#pragma once

#include <functional>
#include <tuple>
#include <type_traits>

#include "native_fenk/arguments.h"

namespace fenk {

// Handles a call from script.
using Translator = std::function<void(Arguments*)>;

namespace internal {

// The values that a callable is called with.
template <typename Callable>
struct Signature : Signature<decltype(&Callable::operator())> {};
template <typename Result, typename... Args>
struct Signature<Result (*)(Args...)> {
  using Parameters = std::tuple<std::remove_cvref_t<Args>...>;
};
template <typename Result, typename Class, typename... Args>
struct Signature<Result (Class::*)(Args...)> : Signature<Result (*)(Args...)> {
};
template <typename Result, typename Class, typename... Args>
struct Signature<Result (Class::*)(Args...) const>
    : Signature<Result (*)(Args...)> {};

inline bool ReadParameter(Arguments* args, Arguments** out) {
  *out = args;
  return true;
}
inline bool ReadParameter(Arguments* args, v8::Isolate** out) {
  *out = args->isolate();
  return true;
}
template <typename T>
bool ReadParameter(Arguments* args, T* out) {
  if (args->GetNext(out)) return true;
  args->ThrowError();
  return false;
}

template <typename... Parameters>
bool ReadParameters(Arguments* args, std::tuple<Parameters...>& parameters) {
  return std::apply(
      [=](auto&... each) { return (ReadParameter(args, &each) && ...); },
      parameters);
}

template <typename Callable, typename Parameters>
void CallAndReturn(Arguments* args, const Callable& callable,
                   Parameters parameters) {
  auto call = [&] { return std::apply(callable, std::move(parameters)); };
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
  } else {
    args->Return(call());
  }
}

}  // namespace internal

// The Translator of a function, a lambda or a std::function.
template <typename Callable>
Translator BindFunction(Callable callable) {
  return [callable = std::move(callable)](Arguments* args) {
    typename internal::Signature<Callable>::Parameters parameters;
    if (!internal::ReadParameters(args, parameters)) return;
    internal::CallAndReturn(args, callable, std::move(parameters));
  };
}

// The Translator of a member function. `get_receiver` answers the object of a
// call, or throws and answers null.
template <typename Class, typename Method>
Translator BindMethod(Method method, Class* (*get_receiver)(Arguments*)) {
  return [=](Arguments* args) {
    typename internal::Signature<Method>::Parameters parameters;
    if (!get_receiver(args) || !internal::ReadParameters(args, parameters)) {
      return;
    }
    // A getter among the arguments may have destroyed the receiver meanwhile.
    if (Class* receiver = get_receiver(args)) {
      internal::CallAndReturn(args, std::bind_front(method, receiver),
                              std::move(parameters));
    }
  };
}

// Both keep `translator` for as long as script can reach the result. The engine
// never frees what it makes from a template, so those are for classes only.
v8::Local<v8::FunctionTemplate> CreateFunctionTemplate(v8::Isolate* isolate,
                                                       Translator translator);
v8::Local<v8::Function> CreateFunction(v8::Isolate* isolate,
                                       Translator translator);

}  // namespace fenk
