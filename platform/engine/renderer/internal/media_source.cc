#include "platform/engine/renderer/internal/media_source.h"

#include <gst/base/gstbasesrc.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/url.h"

namespace engine {
namespace {

const RendererClient* g_client = nullptr;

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

}  // namespace

void RegisterMediaSource(const RendererClient& client) {
  g_client = &client;
  gst_init(nullptr, nullptr);
  gst_element_register(nullptr, "vantorinfilesrc", GST_RANK_PRIMARY + 100,
                       media_source_get_type());
}

}  // namespace engine
