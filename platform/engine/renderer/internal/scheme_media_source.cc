/*
 * A GStreamer source element that plays media from the application's own URL schemes by reading
 * through a MediaReader. RegisterSchemeMediaSource registers a factory that claims the schemes,
 * and GStreamer gives the element its address through set_uri. After that start makes the reader,
 * Fill reads from it on the streaming thread, unlock and unlock_stop interrupt and allow that
 * reading, and stop deletes the reader.
 */
#include "platform/engine/renderer/internal/scheme_media_source.h"

#include <gst/base/gstbasesrc.h>

#include <mutex>
#include <set>

#include "platform/engine/renderer/internal/media_reader.h"

namespace engine {
namespace {

// The parent must come first, because GObject casts between the two by address. GObject zeroes a
// new instance, so uri and reader are null until set_uri and start fill them. The element owns
// both.
struct SchemeSource {
  GstBaseSrc parent;
  char* uri;
  MediaReader* reader;
};

struct SchemeSourceClass {
  GstBaseSrcClass parent;
};

void InitUriHandler(GstURIHandlerInterface* handler);

// Defines scheme_source_get_type and scheme_source_parent_class, and expects scheme_source_init
// and scheme_source_class_init under exactly these names.
G_DEFINE_TYPE_WITH_CODE(SchemeSource, scheme_source, GST_TYPE_BASE_SRC,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER,
                                              InitUriHandler))

SchemeSource* AsSource(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, scheme_source_get_type(),
                                    SchemeSource);
}

// Guards the three variables below, as GStreamer may ask for the protocols on a thread of its own.
std::mutex g_mutex;
std::set<std::string> g_schemes;
// What the latest factory claims. GStreamer copies it when it registers one,
// and an element may hold on to it, so none is ever freed.
const char* const* g_protocols = nullptr;
int g_factories = 0;

void InitUriHandler(GstURIHandlerInterface* handler) {
  handler->get_type = [](GType) { return GST_URI_SRC; };
  handler->get_protocols = [](GType) {
    std::lock_guard lock(g_mutex);
    return g_protocols;
  };
  handler->get_uri = [](GstURIHandler* handler) {
    return g_strdup(AsSource(handler)->uri);
  };
  handler->set_uri = [](GstURIHandler* handler, const char* uri,
                        GError** error) -> gboolean {
    SchemeSource* self = AsSource(handler);
    // The reader is made from the address in start, on the way from READY to PAUSED, so a later
    // change would not reach it.
    if (GST_STATE(self) > GST_STATE_READY) {
      g_set_error_literal(error, GST_URI_ERROR, GST_URI_ERROR_BAD_STATE,
                          "The source is running");
      return false;
    }
    g_free(self->uri);
    self->uri = g_strdup(uri);
    return true;
  };
}

// Reads up to length bytes at offset. A short read is no error: if 1000 of 4096 bytes come at
// offset 8192, the buffer is cut to 1000 and marked 8192 to 9192, and the base class goes on from
// there.
GstFlowReturn Fill(GstBaseSrc* source, guint64 offset, guint length,
                   GstBuffer* buffer) {
  SchemeSource* self = AsSource(source);
  if (!self->reader) return GST_FLOW_ERROR;
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE)) return GST_FLOW_ERROR;
  size_t count = 0;
  const auto result = self->reader->Read(
      offset, {reinterpret_cast<char*>(map.data), length}, &count);
  // Unmapped whatever the result, and before the buffer's size is changed.
  gst_buffer_unmap(buffer, &map);
  switch (result) {
    case MediaReader::Result::kOk:
      gst_buffer_set_size(buffer, count);
      GST_BUFFER_OFFSET(buffer) = offset;
      GST_BUFFER_OFFSET_END(buffer) = offset + count;
      return GST_FLOW_OK;
    case MediaReader::Result::kEnd:
      return GST_FLOW_EOS;
    // An interrupted read is not a failure, so no error is posted for it.
    case MediaReader::Result::kFlushing:
      return GST_FLOW_FLUSHING;
    case MediaReader::Result::kFailed:
      break;
  }
  const std::string error = self->reader->GetError();
  // Puts the reader's own text on the bus, with the address as detail. Both go through "%s", so a
  // percent sign in them is not taken for a format.
  GST_ELEMENT_ERROR(self, RESOURCE, READ, ("%s", error.c_str()),
                    ("%s", self->uri));
  return GST_FLOW_ERROR;
}

void scheme_source_init(SchemeSource* self) {}

void scheme_source_class_init(SchemeSourceClass* type) {
  G_OBJECT_CLASS(type)->finalize = [](GObject* object) {
    SchemeSource* self = AsSource(object);
    delete self->reader;
    g_free(self->uri);
    // Has to come last, since the parent's finalize leads to the end of the object whose fields
    // are freed above.
    G_OBJECT_CLASS(scheme_source_parent_class)->finalize(object);
  };
  GstBaseSrcClass* source = GST_BASE_SRC_CLASS(type);
  // Beginning to read here, where the state changes, has the first bytes on
  // their way before the player asks.
  source->start = [](GstBaseSrc* source) -> gboolean {
    SchemeSource* self = AsSource(source);
    if (!self->uri) return false;
    delete self->reader;
    self->reader = new MediaReader(self->uri);
    return true;
  };
  source->stop = [](GstBaseSrc* source) -> gboolean {
    SchemeSource* self = AsSource(source);
    // The base class has stopped its streaming task before it calls this, so no Fill still uses
    // the reader.
    delete std::exchange(self->reader, nullptr);
    return true;
  };
  // Called from another thread, as for a seek or a stop, while Fill may be waiting in Read.
  // Flushing ends that wait; without it the caller would wait for the data as well.
  source->unlock = [](GstBaseSrc* source) -> gboolean {
    if (MediaReader* reader = AsSource(source)->reader)
      reader->SetFlushing(true);
    return true;
  };
  source->unlock_stop = [](GstBaseSrc* source) -> gboolean {
    if (MediaReader* reader = AsSource(source)->reader)
      reader->SetFlushing(false);
    return true;
  };
  // A range can always be asked for; a body that comes whole is read through.
  source->is_seekable = [](GstBaseSrc*) -> gboolean { return true; };
  // False while the size is unknown, which leaves the caller's value alone.
  source->get_size = [](GstBaseSrc* source, guint64* size) -> gboolean {
    MediaReader* reader = AsSource(source)->reader;
    const auto known = reader ? reader->GetSize() : std::nullopt;
    if (known) *size = *known;
    return known.has_value();
  };
  // Pulling would read on the thread that changes the state, which is the
  // page's: it must never wait for the main process.
  source->query = [](GstBaseSrc* source, GstQuery* query) -> gboolean {
    if (GST_QUERY_TYPE(query) != GST_QUERY_SCHEDULING) {
      return GST_BASE_SRC_CLASS(scheme_source_parent_class)
          ->query(source, query);
    }
    // Reads of any size from 1 byte up, with no upper limit (-1) and no alignment. Push is the
    // only mode added, so nothing downstream can choose to pull.
    gst_query_set_scheduling(query, GST_SCHEDULING_FLAG_SEEKABLE, 1, -1, 0);
    gst_query_add_scheduling_mode(query, GST_PAD_MODE_PUSH);
    return true;
  };
  source->fill = Fill;
  GstElementClass* element = GST_ELEMENT_CLASS(type);
  gst_element_class_set_static_metadata(
      element, "Application scheme source", "Source/Network",
      "Reads what the application's protocol handlers answer", "Vantorin");
  gst_element_class_add_pad_template(
      element,
      gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_CAPS_ANY));
}

}  // namespace

// Schemes add up over calls, and each call that brings a new one registers a further factory for
// the whole set: after "a" and then "b", the first factory claims a, the second a and b. A call
// with nothing new returns early.
void RegisterSchemeMediaSource(const std::vector<std::string>& schemes) {
  std::string name;
  {
    std::lock_guard lock(g_mutex);
    const size_t before = g_schemes.size();
    g_schemes.insert(schemes.begin(), schemes.end());
    if (g_schemes.size() == before) return;
    // The extra element stays null from g_new0 and ends the list.
    auto** protocols = g_new0(const char*, g_schemes.size() + 1);
    size_t index = 0;
    for (const std::string& scheme : g_schemes)
      protocols[index++] = g_strdup(scheme.c_str());
    g_protocols = protocols;
    // A factory keeps the schemes that it was registered with.
    name = "vantorinschemesrc" + std::to_string(++g_factories);
  }
  // Outside the lock, because registering calls get_protocols, which takes the same mutex, and a
  // std::mutex cannot be locked twice by one thread. The rank puts the element ahead of others of
  // primary rank that claim the same scheme.
  gst_element_register(nullptr, name.c_str(), GST_RANK_PRIMARY + 100,
                       scheme_source_get_type());
}

}  // namespace engine
