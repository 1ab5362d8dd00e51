/* A sample plug-in. Each instance paints its picture: a blue field with a
 * lighter band. An element may name, in its parameter "actions", things for the
 * instance to try one after another, and in "report" a file to which it appends
 * one line of JSON for each result. Without parameters it only paints, and
 * waits.
 *
 * The permissions that it asks for are those in the variable
 * SAMPLE_PLUGIN_PERMISSIONS, or both of the interface's. */

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "vantorin_plugin.h"

/* Size of the instance table. When 64 instances are live, DidCreate finds no free slot for the
   next one and returns at once, with no picture and no report line. */
#define MAX_INSTANCES 64
/* Room for the parameters of one message. The oversized clipboard item in WriteClipboard has more
   than a million bytes, so it gets a buffer of its own. */
#define MAX_PARAMS 65536

/* Set by VtPluginInitialize, and needed before any instance is created. The pointer is kept rather
   than the table copied, so the table has to outlive the plug-in's use of it. */
static const VtHost* host;

/* One slot of the table. An id of 0 marks the slot as free, so zeroing the whole struct releases
   it. */
typedef struct {
  int32_t id;
  int32_t width;
  int32_t height;
  /* The host's id for the picture, which paint and the glyph message both take. */
  int32_t image;
  /* The picture's mapped memory, width * height values with no gap between rows. It is NULL when
     the host made no image, and DidDestroy unmaps it. */
  uint32_t* pixels;
  /* Path of the report file. When it is empty, Report does nothing. */
  char report[1024];
  /* The latest menu that ShowMenu made. It is kept after the call because OnReply uses it to find
     the instance. */
  int32_t menu;
  /* The latest renderer that Navigate made, kept for OnReply as well. The other functions that
     need a renderer hold theirs in a local variable. */
  int32_t renderer;
  int navigate_replies;
} Instance;

/* Static storage starts zeroed, so at first all slots are free. */
static Instance instances[MAX_INSTANCES];

/* Looks a slot up by id. Find(0) therefore gives the first free slot, or NULL when the table is
   full, which is how DidCreate gets its slot. */
static Instance* Find(int32_t id) {
  for (int i = 0; i < MAX_INSTANCES; ++i)
    if (instances[i].id == id) return &instances[i];
  return NULL;
}

static Instance* FindByResource(int32_t resource) {
  for (int i = 0; i < MAX_INSTANCES; ++i) {
    /* Free slots are skipped because their menu and renderer are 0 and would match a resource of
       0. */
    if (instances[i].id &&
        (instances[i].menu == resource || instances[i].renderer == resource))
      return &instances[i];
  }
  return NULL;
}

/* Appends a line: `format` is the JSON members after "instance". */
static void Report(Instance* instance, const char* format, ...) {
  if (!instance->report[0]) return;
  /* The file is opened and closed for each line, so a result is written out before the next action
     starts, and several instances can append to one file. */
  FILE* file = fopen(instance->report, "a");
  if (!file) return;
  fprintf(file, "{\"instance\":%d,", instance->id);
  va_list args;
  va_start(args, format);
  /* The text goes through printf formatting. Callers that have already built their line pass it as
     an argument to "%s", so that a percent sign in it stays plain text. */
  vfprintf(file, format, args);
  va_end(args);
  fputs("}\n", file);
  fclose(file);
}

/* JSON's string form of bytes, as far as they are printable. */
static const char* Quote(const char* data, uint32_t size) {
  /* The result lives in this one buffer and lasts until the next call, so a caller has to print or
     copy it first. */
  static char quoted[8192];
  uint32_t out = 0;
  quoted[out++] = '"';
  /* Eight bytes stay in reserve: the longest escape takes 6, then come the closing quote and the
     terminator. Input that does not fit is cut short, and the string is still closed. */
  for (uint32_t i = 0; i < size && out < sizeof quoted - 8; ++i) {
    const unsigned char c = (unsigned char)data[i];
    if (c == '"' || c == '\\') {
      quoted[out++] = '\\';
      quoted[out++] = (char)c;
    } else if (c < 0x20) {
      out += (uint32_t)snprintf(quoted + out, 7, "\\u%04x", c);
    } else {
      /* Bytes from 0x80 up pass unchanged, which keeps UTF-8 text intact. */
      quoted[out++] = (char)c;
    }
  }
  quoted[out++] = '"';
  quoted[out] = 0;
  return quoted;
}

/* The one buffer behind all the writers that WRITER declares. Each starts again at its first byte,
   so a request has to be sent before the next writer writes anything. */
static char params[MAX_PARAMS];
#define WRITER(name) VtWriter name = {params, 0, sizeof params, 0}

/* Sends what the writer holds, or no parameters at all when it is NULL. Callers pass NULL for
   reply when the result code is enough. */
static int32_t Call(int32_t resource, uint32_t message, VtWriter* writer,
                    VtBytes* reply) {
  return host->call(resource, message, writer ? writer->data : NULL,
                    writer ? writer->size : 0, reply);
}

/* For the resources that are created without parameters. Menus and font files need some, so their
   callers go to host->create_resource directly. */
static int32_t Create(int32_t instance, uint32_t message) {
  return host->create_resource(instance, message, NULL, 0);
}

static void Paint(Instance* instance) {
  for (int32_t y = 0; y < instance->height; ++y) {
    for (int32_t x = 0; x < instance->width; ++x) {
      /* Integer division sets the edges: with a height of 300 the band covers rows 100 to 149. */
      const int band = y >= instance->height / 3 && y < instance->height / 2;
      instance->pixels[y * instance->width + x] =
          band ? 0xff6080ffu : 0xff2040c0u;
    }
  }
}

/* Tries to create a resource of each kind, sends it two messages that should fail, and reports
   three values per kind: whether it was created, then the two results. */
static void TryHosts(Instance* instance) {
  static const struct {
    const char* name;
    uint32_t create;
  } kinds[] = {{"flash", VT_FLASH_CREATE},
               {"clipboard", VT_FLASH_CLIPBOARD_CREATE},
               {"broker", VT_BROKER_CREATE},
               {"fileSystem", VT_ISOLATED_FILE_SYSTEM_CREATE},
               {"renderer", VT_FLASH_RENDERER_CREATE},
               {"fullscreen", VT_FLASH_FULLSCREEN_CREATE},
               {"menu", VT_FLASH_MENU_CREATE},
               {"fontFile", VT_FLASH_FONT_FILE_CREATE},
               {"unknown", 0x51000077}};
  char line[2048];
  int used = snprintf(line, sizeof line, "\"action\":\"hosts\"");
  for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
    WRITER(writer);
    /* These two kinds take parameters at creation. The menu here is an empty one, with its count
       of 0 written twice as in WriteMenu. */
    if (kinds[i].create == VT_FLASH_MENU_CREATE) {
      VtWriteUint32(&writer, 0);
      VtWriteUint32(&writer, 0);
    } else if (kinds[i].create == VT_FLASH_FONT_FILE_CREATE) {
      VtWriteString(&writer, "Sans", 4);
      VtWriteUint32(&writer, 4);
      VtWriteInt32(&writer, 0);
      VtWriteInt32(&writer, 0);
    }
    const int32_t resource = host->create_resource(
        instance->id, kinds[i].create, writer.data, writer.size);
    /* A message that no host knows, and one that cannot be read. */
    int32_t unknown = 1, malformed = 1;
    /* Without a resource there is nothing to send to, and both results keep their 1. A kind that
       was not created reads [false,1,1]. */
    if (resource) {
      /* The top byte of the create message is kept and the rest replaced: 0x51000077 gives the
         family 0x51000000, and so the message 0x5101ff00. */
      const uint32_t family = kinds[i].create & 0xff000000u;
      unknown = host->call(resource, family | 0x0001ff00u, NULL, 0, NULL);
      /* Three bytes are too few for even one 32-bit field. */
      const char garbage[3] = {1, 2, 3};
      /* One message for each row of kinds, matched by index, so the two tables must keep the same
         order. The 0 belongs to "unknown". */
      const uint32_t first[] = {VT_FLASH_GET_LOCAL_TIME_ZONE_OFFSET,
                                VT_CLIPBOARD_READ_DATA,
                                VT_BROKER_IS_ALLOWED,
                                VT_ISOLATED_FILE_SYSTEM_OPEN,
                                VT_FLASH_DRAW_GLYPHS,
                                VT_FLASH_FULLSCREEN_SET,
                                VT_FLASH_MENU_SHOW,
                                VT_FLASH_FONT_FILE_GET_FONT_TABLE,
                                0};
      malformed = host->call(resource, first[i], garbage, sizeof garbage, NULL);
      host->release_resource(resource);
    }
    used += snprintf(line + used, sizeof line - used, ",\"%s\":[%s,%d,%d]",
                     kinds[i].name, resource ? "true" : "false", unknown,
                     malformed);
  }
  Report(instance, "%s", line);
}

/* Registers a custom format, writes four items in one message, tries an oversized item, and then
   asks twice whether a format is available. The results go out as a single line. */
static void WriteClipboard(Instance* instance) {
  const int32_t clipboard = Create(instance->id, VT_FLASH_CLIPBOARD_CREATE);
  WRITER(name);
  VtWriteString(&name, "sample/custom", 13);
  VtBytes reply = {0};
  int32_t result =
      Call(clipboard, VT_CLIPBOARD_REGISTER_CUSTOM_FORMAT, &name, &reply);
  /* Stays 0 when the registration fails or its reply is not 4 bytes long. The later steps still
     run, with 0 as the format. */
  uint32_t custom = 0;
  if (result == VT_OK && reply.size == 4) memcpy(&custom, reply.data, 4);

  static const char text[] = "plain \xe2\x9c\x93";
  static const char html[] = "<b>bold</b>";
  static const char rtf[] = "{\\rtf1 sample}";
  /* The zero byte in the middle is part of the data, so the length comes from sizeof less the
     terminator. strlen would stop after "custom". */
  static const char bytes[] = "custom\0bytes";
  WRITER(writer);
  /* The message holds a leading 0, a count and the four formats, then the count again and the four
     items. Formats and items pair up by position, so both lists need the same order. */
  VtWriteUint32(&writer, 0);
  VtWriteUint32(&writer, 4);
  VtWriteUint32(&writer, 1);
  VtWriteUint32(&writer, 2);
  VtWriteUint32(&writer, 3);
  VtWriteUint32(&writer, custom);
  VtWriteUint32(&writer, 4);
  VtWriteString(&writer, text, sizeof text - 1);
  VtWriteString(&writer, html, sizeof html - 1);
  VtWriteString(&writer, rtf, sizeof rtf - 1);
  VtWriteString(&writer, bytes, sizeof bytes - 1);
  const int32_t written =
      Call(clipboard, VT_CLIPBOARD_WRITE_DATA, &writer, NULL);

  /* One item too many bytes long, after a good one. */
  const uint32_t large = 1000001;
  /* The 64 spare bytes are for what comes before the large item: six 32-bit fields, and the short
     string with its length. */
  char* big = malloc(large + 64);
  VtWriter oversized = {big, 0, large + 64, 0};
  VtWriteUint32(&oversized, 0);
  VtWriteUint32(&oversized, 2);
  VtWriteUint32(&oversized, 1);
  VtWriteUint32(&oversized, 1);
  VtWriteUint32(&oversized, 2);
  VtWriteString(&oversized, "short", 5);
  /* The large item is written by hand: its length here, then the bytes straight into the buffer,
     then the writer's size moved past them. That saves a second block of a million bytes as a
     source. */
  VtWriteUint32(&oversized, large);
  memset(big + oversized.size, 'x', large);
  oversized.size += large;
  const int32_t too_large =
      host->call(clipboard, VT_CLIPBOARD_WRITE_DATA, big, oversized.size, NULL);
  free(big);

  int32_t available = -100;
  WRITER(check);
  VtWriteUint32(&check, 0);
  VtWriteUint32(&check, custom);
  available = Call(clipboard, VT_CLIPBOARD_IS_FORMAT_AVAILABLE, &check, NULL);
  WRITER(selection);
  /* The same question with 1 in place of the leading 0, and for format 1, which carried the plain
     text above. Its result is reported as "selection". */
  VtWriteUint32(&selection, 1);
  VtWriteUint32(&selection, 1);
  const int32_t refused =
      Call(clipboard, VT_CLIPBOARD_IS_FORMAT_AVAILABLE, &selection, NULL);
  Report(instance,
         "\"action\":\"clipboard-write\",\"format\":%u,\"written\":%d,"
         "\"tooLarge\":%d,\"available\":%d,\"selection\":%d",
         custom, written, too_large, available, refused);
  host->release_resource(clipboard);
}

/* Reads the four formats that WriteClipboard writes. It registers the custom name again, because
   the number it got there is not kept anywhere. */
static void ReadClipboard(Instance* instance) {
  const int32_t clipboard = Create(instance->id, VT_FLASH_CLIPBOARD_CREATE);
  WRITER(name);
  VtWriteString(&name, "sample/custom", 13);
  VtBytes reply = {0};
  uint32_t custom = 0;
  if (Call(clipboard, VT_CLIPBOARD_REGISTER_CUSTOM_FORMAT, &name, &reply) ==
          VT_OK &&
      reply.size == 4)
    memcpy(&custom, reply.data, 4);

  char line[6000];
  int used = snprintf(line, sizeof line, "\"action\":\"clipboard-read\"");
  /* Matched by index with names, which gives the keys in the report. */
  const uint32_t formats[] = {1, 2, 3, custom};
  const char* names[] = {"text", "html", "rtf", "custom"};
  for (int i = 0; i < 4; ++i) {
    WRITER(writer);
    VtWriteUint32(&writer, 0);
    VtWriteUint32(&writer, formats[i]);
    const int32_t result =
        Call(clipboard, VT_CLIPBOARD_READ_DATA, &writer, &reply);
    /* The data starts after a 4-byte field. A format that could be read is reported as a string
       and one that could not as its result number, so the JSON type tells them apart. */
    if (result == VT_OK && reply.size >= 4) {
      used += snprintf(line + used, sizeof line - used, ",\"%s\":%s", names[i],
                       Quote(reply.data + 4, reply.size - 4));
    } else {
      used += snprintf(line + used, sizeof line - used, ",\"%s\":%d", names[i],
                       result);
    }
  }
  WRITER(sequence);
  VtWriteUint32(&sequence, 0);
  /* Stays 0 in the report if the call fails or the reply is not 8 bytes long. */
  uint64_t number = 0;
  if (Call(clipboard, VT_CLIPBOARD_GET_SEQUENCE_NUMBER, &sequence, &reply) ==
          VT_OK &&
      reply.size == 8)
    memcpy(&number, reply.data, 8);
  used += snprintf(line + used, sizeof line - used, ",\"sequence\":%llu",
                   (unsigned long long)number);
  Report(instance, "%s", line);
  host->release_resource(clipboard);
}

/* A menu of `count` entries, the first a submenu of submenus `depth` deep. */
static void WriteMenu(VtWriter* writer, int count, int depth, int* next_id) {
  /* The count goes out twice ahead of the entries, as it does in the menus of WriteShape. */
  VtWriteUint32(writer, (uint32_t)count);
  VtWriteUint32(writer, (uint32_t)count);
  for (int i = 0; i < count; ++i) {
    /* Only the first entry can open a submenu, and depth falls by one per level, so the recursion
       ends at 0. */
    const int submenu = i == 0 && depth > 0;
    char label[32];
    const int length = snprintf(label, sizeof label, "Item %d", *next_id);
    /* Type 3 is a submenu, 1 the check item in second place, and 0 a plain entry. */
    VtWriteInt32(writer, submenu ? 3 : (i == 1 ? 1 : 0));
    VtWriteString(writer, label, (uint32_t)length);
    /* The label takes the number before it is raised, so "Item 3" has the id 103. All levels share
       next_id, which keeps ids unique: 3 entries at depth 2 make 3 + 2 + 2 = 7 entries with ids
       100 to 106. */
    VtWriteInt32(writer, 100 + (*next_id)++);
    VtWriteInt32(writer, 1);
    VtWriteInt32(writer, i == 1);
    /* A submenu's entries follow directly after its own fields, before the next entry of the same
       level. */
    if (submenu) WriteMenu(writer, 2, depth - 1, next_id);
  }
}

/* Writes the same five fields as an entry in WriteMenu. After type 3 the caller has to write the
   submenu's counts and entries next. */
static void WriteItem(VtWriter* writer, int32_t type, int32_t id) {
  VtWriteInt32(writer, type);
  VtWriteString(writer, "Entry", 5);
  VtWriteInt32(writer, id);
  VtWriteInt32(writer, 1);
  VtWriteInt32(writer, 0);
}

/* Menus at the limits: "500" and "501" entries in all over ten submenus,
 * "deep" with submenus three levels down, and "type4" with an unknown type;
 * "mixed" has a separator, an entry without a command and a check item. */
static void WriteShape(VtWriter* writer, const char* shape) {
  if (!strcmp(shape, "deep")) {
    /* Three nested submenus of one entry each, with ids 0 to 2. The plain entry after the loop is
       the innermost one. */
    for (int depth = 0; depth < 3; ++depth) {
      VtWriteUint32(writer, 1);
      VtWriteUint32(writer, 1);
      WriteItem(writer, 3, depth);
    }
    VtWriteUint32(writer, 1);
    VtWriteUint32(writer, 1);
    WriteItem(writer, 0, 3);
  } else if (!strcmp(shape, "mixed")) {
    VtWriteUint32(writer, 3);
    VtWriteUint32(writer, 3);
    WriteItem(writer, 2, 5);
    WriteItem(writer, 0, 0);
    WriteItem(writer, 1, 7);
  } else if (!strcmp(shape, "type4")) {
    VtWriteUint32(writer, 1);
    VtWriteUint32(writer, 1);
    WriteItem(writer, 4, 1);
  } else {
    /* Any name not matched above lands here, and all but "501" give 500 entries: 10 submenus and
       10 * 49 = 490 entries inside them. The extra one makes 501. */
    const int extra = !strcmp(shape, "501");
    VtWriteUint32(writer, 10 + extra);
    VtWriteUint32(writer, 10 + extra);
    for (int i = 0; i < 10; ++i) {
      WriteItem(writer, 3, i);
      VtWriteUint32(writer, 49);
      VtWriteUint32(writer, 49);
      /* These ids run from 1000 to 1489, clear of the submenus' 0 to 9 and of the extra entry's
         9999. */
      for (int j = 0; j < 49; ++j) WriteItem(writer, 0, 1000 + i * 49 + j);
    }
    /* Comes last because it is the eleventh entry of the top level, after the tenth submenu is
       complete. */
    if (extra) WriteItem(writer, 0, 9999);
  }
}

/* Creates a menu and asks for it to be shown at 10, 20. A shape, if given, takes the place of
   count. More than 50 entries are written flat, so that 51 means exactly 51. */
static void ShowMenu(Instance* instance, int count, const char* shape) {
  WRITER(writer);
  int next_id = 0;
  if (shape)
    WriteShape(&writer, shape);
  else
    WriteMenu(&writer, count, count > 50 ? 0 : 2, &next_id);
  /* Stored before the menu is shown, since OnReply can match a reply to this instance only by this
     id. */
  instance->menu = host->create_resource(instance->id, VT_FLASH_MENU_CREATE,
                                         writer.data, writer.size);
  WRITER(point);
  VtWriteInt32(&point, 10);
  VtWriteInt32(&point, 20);
  const int32_t shown = Call(instance->menu, VT_FLASH_MENU_SHOW, &point, NULL);
  Report(instance, "\"action\":\"menu\",\"created\":%s,\"shown\":%d",
         instance->menu ? "true" : "false", shown);
}

/* Draws four glyphs into the instance's picture and then paints it. With matched at 0 the message
   has one advance too few, and perspective changes one term of the transform. */
static void DrawGlyphs(Instance* instance, int matched, int perspective) {
  const int32_t renderer = Create(instance->id, VT_FLASH_RENDERER_CREATE);
  WRITER(writer);
  VtWriteString(&writer, "DejaVu Sans", 11);
  VtWriteUint32(&writer, 40);
  VtWriteInt32(&writer, 6);
  VtWriteInt32(&writer, 0);
  VtWriteInt32(&writer, instance->image);
  VtWriteUint32(&writer, 0xffff0000u);
  VtWriteFloat(&writer, 0);
  VtWriteFloat(&writer, 40);
  /* Clipped to the upper left quarter; moved right and down by 10. */
  VtWriteInt32(&writer, 0);
  VtWriteInt32(&writer, 0);
  VtWriteInt32(&writer, instance->width / 2);
  VtWriteInt32(&writer, instance->height / 2);
  /* Three rows of three, with the move by 10 at the end of the first two. The perspective term
     starts the third row: at x = 500 the divisor becomes 0.002 * 500 + 1 = 2. */
  const float transform[9] = {1, 0, 10, 0, 1, 10, perspective ? 0.002f : 0,
                              0, 1};
  for (int i = 0; i < 9; ++i) VtWriteFloat(&writer, transform[i]);
  VtWriteInt32(&writer, 0);
  /* Glyphs of "HHHH" in the face, which are wide blocks of ink. */
  const int glyphs = 4;
  VtWriteUint32(&writer, glyphs);
  for (int i = 0; i < glyphs; ++i) {
    const uint16_t glyph = 43;
    VtWrite(&writer, &glyph, 2);
  }
  /* Glyphs and advances have counts of their own, so the mismatched case can send 4 glyphs with 3
     advances. */
  const int advances = matched ? glyphs : glyphs - 1;
  VtWriteUint32(&writer, (uint32_t)advances);
  for (int i = 0; i < advances; ++i) {
    VtWriteInt32(&writer, 30);
    VtWriteInt32(&writer, 0);
  }
  const int32_t drawn = Call(renderer, VT_FLASH_DRAW_GLYPHS, &writer, NULL);
  /* Paints even if the drawing was refused, so the report shows both results independently. */
  const int32_t painted = host->paint(instance->id, instance->image);
  Report(instance, "\"action\":\"%s\",\"drawn\":%d,\"painted\":%d",
         perspective ? "glyphs-perspective"
                     : (matched ? "glyphs" : "glyphs-mismatched"),
         drawn, painted);
  host->release_resource(renderer);
}

/* Sends a navigation and reports its immediate result. The reply that comes later is reported by
   OnReply. */
static void Navigate(Instance* instance, const char* url, const char* method,
                     const char* headers, const char* body) {
  instance->renderer = Create(instance->id, VT_FLASH_RENDERER_CREATE);
  WRITER(writer);
  VtWriteString(&writer, url, (uint32_t)strlen(url));
  VtWriteString(&writer, method, (uint32_t)strlen(method));
  VtWriteString(&writer, headers, (uint32_t)strlen(headers));
  /* A GET passes an empty body, which is still written, so the fields after it keep their place. */
  VtWriteString(&writer, body, (uint32_t)strlen(body));
  VtWriteString(&writer, "_self", 5);
  VtWriteInt32(&writer, 1);
  const int32_t result =
      Call(instance->renderer, VT_FLASH_NAVIGATE, &writer, NULL);
  Report(instance, "\"action\":\"navigate\",\"result\":%d", result);
}

/* Puts many small questions to the host and reports all the answers in one line. A failed question
   leaves its starting value or error code there and does not stop the rest. */
static void Query(Instance* instance, const char* proxy_url) {
  const int32_t flash = Create(instance->id, VT_FLASH_CREATE);
  const int32_t renderer = Create(instance->id, VT_FLASH_RENDERER_CREATE);
  VtBytes reply = {0};
  double offsets[2] = {0, 0};
  /* 15 January and 15 July 2024, at noon UTC. */
  const double moments[2] = {1705320000, 1721044800};
  /* One moment in winter and one in summer, so the two offsets differ in a time zone that changes
     its clocks. */
  for (int i = 0; i < 2; ++i) {
    WRITER(writer);
    VtWriteDouble(&writer, moments[i]);
    if (Call(flash, VT_FLASH_GET_LOCAL_TIME_ZONE_OFFSET, &writer, &reply) ==
            VT_OK &&
        reply.size == 8)
      memcpy(&offsets[i], reply.data, 8);
  }
  const int32_t activity = Call(flash, VT_FLASH_UPDATE_ACTIVITY, NULL, NULL);
  const int32_t restrictions =
      Call(flash, VT_FLASH_GET_LOCAL_DATA_RESTRICTIONS, NULL, NULL);

  WRITER(url);
  VtWriteString(&url, proxy_url, (uint32_t)strlen(proxy_url));
  char proxy[512] = "";
  const int32_t proxy_result =
      Call(renderer, VT_FLASH_GET_PROXY_FOR_URL, &url, &reply);
  /* Copied at once, since Quote reuses its buffer. The copy already has its quotes, so the report
     prints it bare, or null if it is empty. */
  if (proxy_result == VT_OK && reply.size >= 4)
    snprintf(proxy, sizeof proxy, "%s", Quote(reply.data + 4, reply.size - 4));
  WRITER(bad);
  VtWriteString(&bad, "not a url", 9);
  const int32_t bad_url =
      Call(renderer, VT_FLASH_GET_PROXY_FOR_URL, &bad, NULL);

  const int32_t files = Create(instance->id, VT_ISOLATED_FILE_SYSTEM_CREATE);
  char ids[2][64] = {"", ""};
  int32_t opened[2];
  /* The same request twice, so that the report shows whether the two ids differ. */
  for (int i = 0; i < 2; ++i) {
    WRITER(type);
    VtWriteInt32(&type, 2);
    opened[i] = Call(files, VT_ISOLATED_FILE_SYSTEM_OPEN, &type, &reply);
    /* At most 59 - 4 = 55 bytes are copied into 64 zeroed ones, which leaves the id terminated. */
    if (opened[i] == VT_OK && reply.size > 4 && reply.size < 60)
      memcpy(ids[i], reply.data + 4, reply.size - 4);
  }
  WRITER(other);
  VtWriteInt32(&other, 1);
  const int32_t extension =
      Call(files, VT_ISOLATED_FILE_SYSTEM_OPEN, &other, NULL);

  const int32_t broker = Create(instance->id, VT_BROKER_CREATE);
  const int32_t allowed = Call(broker, VT_BROKER_IS_ALLOWED, NULL, NULL);

  int32_t host_id = 0;
  int fd = -1;
  const int32_t shared =
      host->create_shared_memory(instance->id, 4096, &host_id, &fd);
  int mapped = 0;
  /* Mapping for reading and writing shows that the descriptor is usable. The mapping and the
     descriptor are both given up here, as nothing else uses them. */
  if (fd >= 0) {
    void* memory = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    mapped = memory != MAP_FAILED;
    if (mapped) munmap(memory, 4096);
    close(fd);
  }
  /* These starting values appear in the report if the host leaves them alone when asked for
     4294967295 bytes. */
  int32_t no_id = 0;
  int no_fd = -1;
  const int32_t refused =
      host->create_shared_memory(instance->id, 0xffffffffu, &no_id, &no_fd);

  WRITER(description);
  VtWriteString(&description, "Sans", 4);
  VtWriteUint32(&description, 4);
  VtWriteInt32(&description, 0);
  VtWriteInt32(&description, 0);
  const int32_t font =
      host->create_resource(instance->id, VT_FLASH_FONT_FILE_CREATE,
                            description.data, description.size);
  WRITER(tag);
  VtWriteUint32(&tag, 0x636d6170);
  const int32_t table =
      Call(font, VT_FLASH_FONT_FILE_GET_FONT_TABLE, &tag, &reply);
  /* Leaves out the 4 bytes ahead of the table, so a reply of 104 bytes counts as 100. A reply
     shorter than 4 gives -1. */
  const int32_t table_size = reply.size >= 4 ? (int32_t)reply.size - 4 : -1;

  Report(instance,
         "\"action\":\"query\",\"winter\":%.0f,\"summer\":%.0f,"
         "\"activity\":%d,\"restrictions\":%d,\"proxy\":[%d,%s],\"badUrl\":%d,"
         "\"fileSystems\":[%d,\"%s\",%d,\"%s\",%d],\"broker\":%d,"
         "\"sharedMemory\":[%d,%d,%d],\"tooMuchMemory\":[%d,%d,%d],"
         "\"fontTable\":[%d,%d]",
         offsets[0], offsets[1], activity, restrictions, proxy_result,
         proxy[0] ? proxy : "null", bad_url, opened[0], ids[0], opened[1],
         ids[1], extension, allowed, shared, host_id, mapped, refused, no_id,
         no_fd, table, table_size);
}

/* Asks whether the instance's whole area is topmost, after first asking to be kept on top if
   on_top is set. The result of that first request is not reported. */
static void Topmost(Instance* instance, int on_top) {
  const int32_t renderer = Create(instance->id, VT_FLASH_RENDERER_CREATE);
  if (on_top) {
    WRITER(writer);
    VtWriteInt32(&writer, 1);
    Call(renderer, VT_FLASH_SET_INSTANCE_ALWAYS_ON_TOP, &writer, NULL);
  }
  WRITER(rect);
  VtWriteInt32(&rect, 0);
  VtWriteInt32(&rect, 0);
  VtWriteInt32(&rect, instance->width);
  VtWriteInt32(&rect, instance->height);
  const int32_t topmost = Call(renderer, VT_FLASH_IS_RECT_TOPMOST, &rect, NULL);
  Report(instance, "\"action\":\"topmost\",\"onTop\":%d,\"result\":%d", on_top,
         topmost);
  host->release_resource(renderer);
}

static void Fullscreen(Instance* instance) {
  const int32_t fullscreen = Create(instance->id, VT_FLASH_FULLSCREEN_CREATE);
  WRITER(writer);
  VtWriteInt32(&writer, 1);
  const int32_t result =
      Call(fullscreen, VT_FLASH_FULLSCREEN_SET, &writer, NULL);
  Report(instance, "\"action\":\"fullscreen\",\"result\":%d", result);
}

/* Picks the action by its name. Those ending in "=" are compared by prefix, and the rest of the
   text is the argument: "menu-shape=deep" passes "deep" on from position 11. An unmatched name is
   reported as unknown. */
static void Run(Instance* instance, const char* action) {
  if (!strcmp(action, "hosts"))
    TryHosts(instance);
  else if (!strcmp(action, "clipboard-write"))
    WriteClipboard(instance);
  else if (!strcmp(action, "clipboard-read"))
    ReadClipboard(instance);
  else if (!strcmp(action, "menu"))
    ShowMenu(instance, 3, NULL);
  else if (!strcmp(action, "menu-51"))
    ShowMenu(instance, 51, NULL);
  else if (!strncmp(action, "menu-shape=", 11))
    ShowMenu(instance, 0, action + 11);
  else if (!strcmp(action, "glyphs"))
    DrawGlyphs(instance, 1, 0);
  else if (!strcmp(action, "glyphs-mismatched"))
    DrawGlyphs(instance, 0, 0);
  else if (!strcmp(action, "glyphs-perspective"))
    DrawGlyphs(instance, 1, 1);
  else if (!strncmp(action, "navigate=", 9))
    Navigate(instance, action + 9, "GET",
             "Accept: text/html\nAccept-Language: en", "");
  else if (!strncmp(action, "navigate-token=", 15))
    Navigate(instance, action + 15, "GET", "Accept: text/html\nX-Token: secret",
             "");
  else if (!strncmp(action, "navigate-post=", 14))
    Navigate(instance, action + 14, "POST",
             "Content-Type: application/x-www-form-urlencoded",
             "a=1&b=two+words");
  else if (!strncmp(action, "query=", 6))
    Query(instance, action + 6);
  else if (!strcmp(action, "topmost"))
    Topmost(instance, 0);
  else if (!strcmp(action, "on-top"))
    Topmost(instance, 1);
  else if (!strcmp(action, "activity"))
    Report(instance, "\"action\":\"activity\",\"result\":%d",
           Call(Create(instance->id, VT_FLASH_CREATE), VT_FLASH_UPDATE_ACTIVITY,
                NULL, NULL));
  else if (!strcmp(action, "fullscreen"))
    Fullscreen(instance);
  else
    Report(instance, "\"action\":%s,\"unknown\":true",
           Quote(action, strlen(action)));
}

/* Takes a free slot, reads the parameters, paints the picture, and then runs the actions in order
   before it returns. */
static void DidCreate(int32_t id, uint32_t count, const char* const* names,
                      const char* const* values, int32_t width,
                      int32_t height) {
  Instance* instance = Find(0);
  if (!instance) return;
  memset(instance, 0, sizeof *instance);
  instance->id = id;
  instance->width = width;
  instance->height = height;
  const char* actions = "";
  /* Names and values are parallel arrays. If a name occurs twice, the later value wins. */
  for (uint32_t i = 0; i < count; ++i) {
    if (!strcmp(names[i], "report"))
      snprintf(instance->report, sizeof instance->report, "%s", values[i]);
    if (!strcmp(names[i], "actions")) actions = values[i];
  }
  void* pixels = NULL;
  /* If this fails, pixels stays NULL, the report says "painted":false, and the actions still run. */
  if (host->create_image(id, width, height, &instance->image, &pixels) ==
      VT_OK) {
    instance->pixels = pixels;
    Paint(instance);
    host->paint(id, instance->image);
  }
  Report(instance, "\"action\":\"created\",\"pid\":%d,\"painted\":%s",
         (int)getpid(), instance->pixels ? "true" : "false");
  /* strtok_r writes into the text that it splits, and the parameter values are const, so it works
     on a copy. */
  char list[2048];
  snprintf(list, sizeof list, "%s", actions);
  /* Spaces separate the actions, so no action can contain one. Several spaces in a row count as
     one. */
  for (char *save = NULL, *action = strtok_r(list, " ", &save); action;
       action = strtok_r(NULL, " ", &save)) {
    Run(instance, action);
  }
}

static void DidDestroy(int32_t id) {
  Instance* instance = Find(id);
  if (!instance) return;
  /* Reported before the slot is cleared, because the id, the path and the count are all in it. */
  Report(instance, "\"action\":\"destroyed\",\"navigateReplies\":%d",
         instance->navigate_replies);
  /* The cast comes first, so the whole product is computed as size_t: 800 * 600 * 4 = 1920000
     bytes. */
  if (instance->pixels)
    munmap(instance->pixels, (size_t)instance->width * instance->height * 4);
  /* Sets the id back to 0, which makes the slot free for the next DidCreate. */
  memset(instance, 0, sizeof *instance);
}

/* Receives the later answers to ShowMenu and Navigate. Replies for a resource that no live
   instance holds, and those to other messages, are dropped. */
static void OnReply(int32_t resource, uint32_t message, int32_t result,
                    const void* params, uint32_t size) {
  Instance* instance = FindByResource(resource);
  if (!instance) return;
  if (message == VT_FLASH_MENU_SHOW) {
    int32_t id = 0;
    /* The id of the chosen entry, such as 103 for "Item 3". It stays 0 when the reply does not
       carry exactly 4 bytes. */
    if (size == 4) memcpy(&id, params, 4);
    Report(instance, "\"action\":\"menu-reply\",\"result\":%d,\"id\":%d",
           result, id);
  } else if (message == VT_FLASH_NAVIGATE) {
    /* Counted so that DidDestroy can report the total, which shows a reply that never came or came
       more than once. */
    ++instance->navigate_replies;
    Report(instance, "\"action\":\"navigate-reply\",\"result\":%d,\"count\":%d",
           result, instance->navigate_replies);
  }
}

/* Needs no host table, so it does not depend on VtPluginInitialize having run. */
__attribute__((visibility("default"))) uint32_t VtPluginPermissions(void) {
  const char* wanted = getenv("SAMPLE_PLUGIN_PERMISSIONS");
  /* Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal. Text that is not a
     number gives 0, which asks for no permission. */
  return wanted ? (uint32_t)strtoul(wanted, NULL, 0)
                : VT_PERMISSION_PRIVATE | VT_PERMISSION_FLASH;
}

/* Keeps the host's table and hands over the three callbacks, through which all further work
   starts. */
__attribute__((visibility("default"))) int32_t VtPluginInitialize(
    const VtHost* given, VtPlugin* plugin) {
  host = given;
  plugin->did_create = DidCreate;
  plugin->did_destroy = DidDestroy;
  plugin->on_reply = OnReply;
  return VT_OK;
}
