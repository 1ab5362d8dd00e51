// A small addon: it exports the number 42, and `lengthOf(array)`, which takes
// nothing but a real array.

#include <node_api.h>

static napi_value LengthOf(napi_env env, napi_callback_info info) {
  size_t count = 1;
  napi_value array, result;
  uint32_t length;
  napi_get_cb_info(env, info, &count, &array, NULL, NULL);
  if (napi_get_array_length(env, array, &length) != napi_ok) return NULL;
  napi_create_uint32(env, length, &result);
  return result;
}

NAPI_MODULE_INIT() {
  napi_value answer, length_of;
  napi_create_int32(env, 42, &answer);
  napi_set_named_property(env, exports, "answer", answer);
  napi_create_function(env, NULL, 0, LengthOf, NULL, &length_of);
  napi_set_named_property(env, exports, "lengthOf", length_of);
  return exports;
}
