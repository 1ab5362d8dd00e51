/* The interface between a native plug-in and Vantorin. A plug-in is a shared
 * library that exports VtPluginPermissions and VtPluginInitialize; the
 * executable loads it in a process of its own, one for every plug-in path, and
 * shows each of its instances at the place of an `embed` or `object` element.
 *
 * Everything runs on the plug-in process's one thread. A call blocks until its
 * host answers with a result code; an answer that comes later (a menu choice,
 * the end of a navigation) arrives through on_reply.
 *
 * Parameters and replies are bytes in this executable's wire form: numbers in
 * the machine's own byte order, a bool as an int32, a string as a uint32
 * length and its bytes, a list as a uint32 count and its items. The messages
 * below list theirs as (parameters) -> reply. */

#ifndef VANTORIN_PLUGIN_H_
#define VANTORIN_PLUGIN_H_

#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
enum {
  VT_OK = 0,
  VT_PENDING = -1,
  VT_FAILED = -2,
  VT_BAD_ARGUMENT = -4,
  VT_NO_ACCESS = -7,
  VT_NO_SPACE = -9,
  VT_IN_PROGRESS = -11,
  VT_USER_CANCEL = -40
};

/* The permission bits that a plug-in may ask for. */
enum { VT_PERMISSION_PRIVATE = 2, VT_PERMISSION_FLASH = 16 };

/* Messages that create a resource; the first byte names the process whose host
 * serves it: 0x51 the main process, 0x52 the renderer of the instance. */
enum {
  VT_FLASH_CREATE = 0x51000001,                /* () */
  VT_FLASH_CLIPBOARD_CREATE = 0x51000002,      /* () */
  VT_BROKER_CREATE = 0x51000003,               /* () */
  VT_ISOLATED_FILE_SYSTEM_CREATE = 0x51000004, /* () */
  VT_FLASH_RENDERER_CREATE = 0x52000001,       /* () */
  VT_FLASH_FULLSCREEN_CREATE = 0x52000002,     /* () */
  /* (menu): a menu is (uint32 count, list of items); an item is (int32 type:
   * 0 normal, 1 checkbox, 2 separator, 3 submenu; string name; int32 id;
   * bool enabled; bool checked; menu submenu, present only for type 3). */
  VT_FLASH_MENU_CREATE = 0x52000003,
  /* (string face, uint32 weight, bool italic, int32 charset) */
  VT_FLASH_FONT_FILE_CREATE = 0x52000004
};

/* Messages to a resource. */
enum {
  VT_FLASH_UPDATE_ACTIVITY = 0x51010001,             /* () */
  VT_FLASH_GET_LOCAL_TIME_ZONE_OFFSET = 0x51010002,  /* (double t) -> double */
  VT_FLASH_GET_LOCAL_DATA_RESTRICTIONS = 0x51010003, /* () -> later int32 */
  VT_CLIPBOARD_REGISTER_CUSTOM_FORMAT = 0x51010010,  /* (string) -> uint32 */
  VT_CLIPBOARD_IS_FORMAT_AVAILABLE = 0x51010011,     /* (uint32 type, uint32) */
  VT_CLIPBOARD_READ_DATA = 0x51010012, /* (uint32 type, uint32) -> string */
  /* (uint32 type, list of uint32 formats, list of string data) */
  VT_CLIPBOARD_WRITE_DATA = 0x51010013,
  VT_CLIPBOARD_GET_SEQUENCE_NUMBER = 0x51010014, /* (uint32 type) -> uint64 */
  VT_BROKER_IS_ALLOWED = 0x51010020,             /* () */
  VT_ISOLATED_FILE_SYSTEM_OPEN = 0x51010030,     /* (int32 type) -> string */

  VT_FLASH_GET_PROXY_FOR_URL = 0x52010001,          /* (string url) -> string */
  VT_FLASH_SET_INSTANCE_ALWAYS_ON_TOP = 0x52010002, /* (bool) */
  /* (string face, uint32 size, int32 weight, bool italic, int32 image,
   * uint32 argb, float x, float y, int32 clip x, y, width, height,
   * 9 floats transform row by row, bool subpixel, list of uint16 glyphs,
   * list of (int32 x, int32 y) advances) */
  VT_FLASH_DRAW_GLYPHS = 0x52010003,
  /* (string url, string method, string headers, string body, string target,
   * bool from user action) -> later () */
  VT_FLASH_NAVIGATE = 0x52010004,
  VT_FLASH_IS_RECT_TOPMOST = 0x52010005, /* (int32 x, y, width, height) */
  VT_FLASH_MENU_SHOW = 0x52010010,       /* (int32 x, int32 y) -> later int32 */
  VT_FLASH_FONT_FILE_GET_FONT_TABLE = 0x52010020, /* (uint32 tag) -> string */
  VT_FLASH_FULLSCREEN_SET = 0x52010030            /* (bool) */
};

typedef struct {
  const char* data;
  uint32_t size;
} VtBytes;

/* What the executable offers. The bytes of a reply stay valid until the next
 * call. */
typedef struct {
  /* A resource id above 0, or 0 when no host serves the message. */
  int32_t (*create_resource)(int32_t instance, uint32_t message,
                             const void* params, uint32_t size);
  int32_t (*call)(int32_t resource, uint32_t message, const void* params,
                  uint32_t size, VtBytes* reply);
  void (*release_resource)(int32_t resource);

  /* Memory that the instance's renderer maps too: the renderer's handle id
   * and a descriptor of the plug-in's own, which the plug-in closes. */
  int32_t (*create_shared_memory)(int32_t instance, uint32_t size,
                                  int32_t* host_id, int* fd);
  /* A picture of premultiplied 32-bit pixels (cairo's ARGB32, rows of
   * width * 4 bytes) that the renderer can draw on, and shows on paint. */
  int32_t (*create_image)(int32_t instance, int32_t width, int32_t height,
                          int32_t* image, void** pixels);
  int32_t (*paint)(int32_t instance, int32_t image);
} VtHost;

/* What the plug-in offers; any member may be null. */
typedef struct {
  /* An element's attributes and parameters, by name. */
  void (*did_create)(int32_t instance, uint32_t count, const char* const* names,
                     const char* const* values, int32_t width, int32_t height);
  void (*did_destroy)(int32_t instance);
  void (*on_reply)(int32_t resource, uint32_t message, int32_t result,
                   const void* params, uint32_t size);
} VtPlugin;

/* Exported by the library. The granted permissions are those that it asks for
 * and that its registration allows. */
typedef uint32_t (*VtPluginPermissionsFunction)(void);
typedef int32_t (*VtPluginInitializeFunction)(const VtHost* host,
                                              VtPlugin* plugin);

/* Writing parameters: a fixed buffer, whose `failed` is set once it is full. */
typedef struct {
  char* data;
  uint32_t size;
  uint32_t capacity;
  int failed;
} VtWriter;

static inline void VtWrite(VtWriter* writer, const void* bytes, uint32_t size) {
  if (writer->failed || writer->capacity - writer->size < size) {
    writer->failed = 1;
    return;
  }
  memcpy(writer->data + writer->size, bytes, size);
  writer->size += size;
}
static inline void VtWriteInt32(VtWriter* w, int32_t v) { VtWrite(w, &v, 4); }
static inline void VtWriteUint32(VtWriter* w, uint32_t v) { VtWrite(w, &v, 4); }
static inline void VtWriteFloat(VtWriter* w, float v) { VtWrite(w, &v, 4); }
static inline void VtWriteDouble(VtWriter* w, double v) { VtWrite(w, &v, 8); }
static inline void VtWriteString(VtWriter* w, const void* bytes,
                                 uint32_t size) {
  VtWriteUint32(w, size);
  VtWrite(w, bytes, size);
}

#ifdef __cplusplus
}
#endif

#endif /* VANTORIN_PLUGIN_H_ */
