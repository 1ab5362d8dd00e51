#include "platform/engine/renderer/internal/media_source.h"

#include <gst/base/gstbasesrc.h>

#include <atomic>
#include <mutex>

#include "platform/base/glib_ptr.h"
#include "platform/base/url.h"
#include "platform/engine/hooks/media_schemes.h"
#include "platform/engine/renderer/internal/scheme_media_source.h"

namespace engine {
namespace {

const RendererClient* g_client = nullptr;

std::mutex g_registration;
std::atomic_bool g_registered = false;
std::vector<std::string> g_schemes;

struct MediaSource {
  GstBaseSrc parent;
  char* uri;
  MediaFile* file;
};

struct MediaSourceClass {
  GstBaseSrcClass parent;
};

void InitUriHandler(GstURIHandlerInterface* handler);

G_DEFINE_TYPE_WITH_CODE(MediaSource, media_source, GST_TYPE_BASE_SRC,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER,
                                              InitUriHandler))

MediaSource* AsSource(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, media_source_get_type(),
                                    MediaSource);
}

gboolean SetUri(GstURIHandler* handler, const char* uri, GError** error) {
  MediaSource* self = AsSource(handler);
  const auto path = base::Url(uri).ToFilePath();
  std::unique_ptr<MediaFile> file;
  if (path) file = g_client->OpenMediaFile(*path);
  if (!file) {
    // GStreamer then asks the next source.
    g_set_error_literal(error, GST_URI_ERROR, GST_URI_ERROR_BAD_URI,
                        "Not a file of the application's");
    return false;
  }
  delete self->file;
  self->file = file.release();
  g_free(self->uri);
  self->uri = g_strdup(uri);
  return true;
}

void InitUriHandler(GstURIHandlerInterface* handler) {
  handler->get_type = [](GType) { return GST_URI_SRC; };
  handler->get_protocols = [](GType) -> const char* const* {
    static const char* const kProtocols[] = {"file", nullptr};
    return kProtocols;
  };
  handler->get_uri = [](GstURIHandler* handler) {
    return g_strdup(AsSource(handler)->uri);
  };
  handler->set_uri = SetUri;
}

GstFlowReturn Fill(GstBaseSrc* source, guint64 offset, guint length,
                   GstBuffer* buffer) {
  MediaFile* file = AsSource(source)->file;
  if (!file) return GST_FLOW_ERROR;
  if (offset >= file->GetSize()) return GST_FLOW_EOS;
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE)) return GST_FLOW_ERROR;
  const int64_t count =
      file->Read(offset, {reinterpret_cast<char*>(map.data), length});
  gst_buffer_unmap(buffer, &map);
  if (count <= 0) return count == 0 ? GST_FLOW_EOS : GST_FLOW_ERROR;
  gst_buffer_set_size(buffer, count);
  GST_BUFFER_OFFSET(buffer) = offset;
  GST_BUFFER_OFFSET_END(buffer) = offset + count;
  return GST_FLOW_OK;
}

void media_source_init(MediaSource* self) {}

void media_source_class_init(MediaSourceClass* type) {
  GObjectClass* object = G_OBJECT_CLASS(type);
  object->finalize = [](GObject* object) {
    MediaSource* self = AsSource(object);
    delete self->file;
    g_free(self->uri);
    G_OBJECT_CLASS(media_source_parent_class)->finalize(object);
  };
  GstBaseSrcClass* source = GST_BASE_SRC_CLASS(type);
  source->is_seekable = [](GstBaseSrc*) -> gboolean { return true; };
  source->get_size = [](GstBaseSrc* source, guint64* size) -> gboolean {
    MediaFile* file = AsSource(source)->file;
    if (file) *size = file->GetSize();
    return file != nullptr;
  };
  source->fill = Fill;
  GstElementClass* element = GST_ELEMENT_CLASS(type);
  gst_element_class_set_static_metadata(
      element, "Application file source", "Source/File",
      "Reads the application's files", "Vantorin");
  gst_element_class_add_pad_template(
      element,
      gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_CAPS_ANY));
}

void RegisterElements() {
  std::lock_guard lock(g_registration);
  // Registering initialises our own classes, which calls back.
  if (g_registered.exchange(true)) return;
  gst_element_register(nullptr, "vantorinfilesrc", GST_RANK_PRIMARY + 100,
                       media_source_get_type());
  if (!g_schemes.empty()) RegisterSchemeMediaSource(g_schemes);
}

// Initialising GStreamer takes a while, so it is left to WebKit, which does it
// on its first media. Before its player looks for a source, WebKit registers
// its own, which initialises the class of a URI handler: the first such class
// after GStreamer has started is our moment.
void OnInterfaceInitialized(gpointer, gpointer interface) {
  if (g_registered ||
      !g_str_equal(g_type_name(G_TYPE_FROM_INTERFACE(interface)),
                   "GstURIHandler") ||
      !gst_is_initialized()) {
    return;
  }
  RegisterElements();
}

}  // namespace

void RegisterMediaSource(const RendererClient& client) {
  g_client = &client;
  hooks::PrepareMediaSchemes();
  g_type_add_interface_check(nullptr, OnInterfaceInitialized);
}

void SetMediaSchemes(const std::vector<std::string>& schemes) {
  hooks::AllowMediaSchemes(schemes);
  std::lock_guard lock(g_registration);
  g_schemes = schemes;
  if (g_registered) RegisterSchemeMediaSource(schemes);
}

}  // namespace engine
