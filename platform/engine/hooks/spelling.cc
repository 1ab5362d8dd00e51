#include "platform/engine/hooks/spelling.h"

#include <sys/types.h>

#include <string>

namespace engine::hooks {
namespace {

SpellingCheck& Check() {
  static SpellingCheck check;
  return check;
}

// What enchant's brokers and dictionaries are to WebKit: handles that it
// passes back. One of each serves.
int g_broker;
int g_dictionary;

}  // namespace

void CheckSpellingWith(SpellingCheck check) { Check() = std::move(check); }

}  // namespace engine::hooks

// The declarations of enchant 2, whose header is not needed for them.
extern "C" {

[[gnu::visibility("default")]] void* enchant_broker_init() {
  return &engine::hooks::g_broker;
}

[[gnu::visibility("default")]] int enchant_broker_dict_exists(void*,
                                                              const char*) {
  return 1;
}

[[gnu::visibility("default")]] void* enchant_broker_request_dict(void*,
                                                                 const char*) {
  return &engine::hooks::g_dictionary;
}

[[gnu::visibility("default")]] void enchant_broker_free_dict(void*, void*) {}

// No dictionaries to list: WebKit then offers no languages of its own.
[[gnu::visibility("default")]] void enchant_broker_list_dicts(void*, void*,
                                                              void*) {}

[[gnu::visibility("default")]] void enchant_dict_add(void*, const char*,
                                                     ssize_t) {}

[[gnu::visibility("default")]] void enchant_dict_add_to_session(void*,
                                                                const char*,
                                                                ssize_t) {}

[[gnu::visibility("default")]] void enchant_dict_describe(void*, void*, void*) {
}

[[gnu::visibility("default")]] void enchant_dict_free_string_list(void*,
                                                                  char**) {}

[[gnu::visibility("default")]] char** enchant_dict_suggest(void*, const char*,
                                                           ssize_t,
                                                           size_t* count) {
  if (count) *count = 0;
  return nullptr;
}

// 0 for a word that is spelled correctly, more for one that is not.
[[gnu::visibility("default")]] int enchant_dict_check(void*, const char* word,
                                                      ssize_t size) {
  const auto& check = engine::hooks::Check();
  if (!check || !word) return 0;
  const std::string_view text =
      size < 0 ? std::string_view(word) : std::string_view(word, size_t(size));
  return check(text) ? 1 : 0;
}

}  // extern "C"
