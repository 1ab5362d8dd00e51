/*
 * Defines a GObject type that passes each asynchronous read to the stream's PullFunction, along
 * with a GTask for the function to complete. NewPullStream must set that function before anyone
 * reads, since read_async calls it unchecked.
 */
#include "platform/engine/internal/pull_stream.h"

namespace engine {
namespace {

struct PullStream {
  // Must stay the first member, since GObject treats a pointer to the instance as one to its
  // parent.
  GInputStream parent;
  // Owned by the stream. It is a plain pointer because GObject runs no C++ constructor or
  // destructor for an instance; finalize deletes it.
  PullFunction* pull;
};

using PullStreamClass = GInputStreamClass;

G_DEFINE_TYPE(PullStream, pull_stream, G_TYPE_INPUT_STREAM)

PullStream* ToPullStream(gpointer stream) {
  return static_cast<PullStream*>(stream);
}

void pull_stream_init(PullStream*) {}

void pull_stream_class_init(PullStreamClass* type) {
  G_OBJECT_CLASS(type)->finalize = [](GObject* object) {
    delete ToPullStream(object)->pull;
    G_OBJECT_CLASS(pull_stream_parent_class)->finalize(object);
  };
  // The inherited read_finish expects a GTask with the count.
  type->read_async = [](GInputStream* stream, void* buffer, gsize size, int,
                        GCancellable* cancellable, GAsyncReadyCallback done,
                        gpointer data) {
    (*ToPullStream(stream)->pull)(
        {static_cast<char*>(buffer), size},
        base::GObjectPtr<GTask>(g_task_new(stream, cancellable, done, data)));
  };
}

}  // namespace

base::GObjectPtr<GInputStream> NewPullStream(PullFunction pull) {
  gpointer stream = g_object_new(pull_stream_get_type(), nullptr);
  ToPullStream(stream)->pull = new PullFunction(std::move(pull));
  return base::GObjectPtr<GInputStream>(G_INPUT_STREAM(stream));
}

}  // namespace engine
