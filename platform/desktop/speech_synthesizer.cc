/*
 * Turns text into samples and timed marks on a worker thread, then plays the samples through
 * GStreamer and reports marks as playback reaches them. Each Speak creates an Utterance, whose
 * constructor posts Synthesize; the reply runs Play, bus messages drive Settle, and Settle calls
 * ReportDue, which sets a timer for the next mark. Finish sends the last event. Stop and Speak cut
 * an utterance off by destroying it, even from inside its own callback, so code that goes on after
 * a callback must first check a weak pointer.
 */
#include "platform/desktop/speech_synthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <vector>

#include "platform/base/function_table.h"
#include "platform/base/glib_ptr.h"
#include "platform/base/logging.h"
#include "platform/base/thread.h"
#include "platform/base/timer.h"
#include "platform/base/weak_ptr.h"

namespace desktop {
namespace {

using Event = SpeechSynthesizer::Event;

// From the library opened when the first text is spoken.
struct EspeakFunctions : base::FunctionTable {
  EspeakFunctions() : FunctionTable("libespeak-ng.so.1") {}
  BASE_FUNCTION(espeak_Initialize);
  BASE_FUNCTION(espeak_SetParameter);
  BASE_FUNCTION(espeak_SetSynthCallback);
  BASE_FUNCTION(espeak_SetVoiceByName);
  BASE_FUNCTION(espeak_Synth);
};

// What espeak-ng made of one text: the sound, and where its words and
// sentences begin, in code points from 1 and in milliseconds of the sound.
struct Synthesis {
  struct Mark {
    Event event;
    int position;
    int milliseconds;
  };

  // Stays false if the library is missing, cannot start or refuses the text; Play then reports
  // kError.
  bool ok = false;
  int sample_rate = 0;
  std::vector<int16_t> samples;
  std::vector<Mark> marks;
};

// espeak-ng calls this repeatedly during espeak_Synth, with a piece of sound and the events that
// fall in it. The user data is the Synthesis given to that call, read before the loop moves the
// pointer.
int OnSound(short* samples, int count, espeak_EVENT* events) {
  auto* const synthesis = static_cast<Synthesis*>(events->user_data);
  if (samples && count > 0)
    synthesis->samples.insert(synthesis->samples.end(), samples,
                              samples + count);
  for (; events->type != espeakEVENT_LIST_TERMINATED; ++events) {
    if (events->type == espeakEVENT_WORD ||
        events->type == espeakEVENT_SENTENCE) {
      synthesis->marks.push_back(
          {events->type == espeakEVENT_WORD ? Event::kWord : Event::kSentence,
           events->text_position, events->audio_position});
    }
  }
  // Zero lets the synthesis continue; one would abort it.
  return 0;
}

// On the synthesiser's thread, which alone calls espeak-ng.
Synthesis Synthesize(const std::string& text,
                     const SpeechSynthesizer::Prosody& prosody) {
  static const EspeakFunctions* const espeak =
      base::GetFunctions<EspeakFunctions>();
  // Initialised once per process, on first use. A failure is remembered too: later texts fail at
  // once, without another attempt.
  static const int sample_rate = [] {
    if (!espeak) return 0;
    // In synchronous mode espeak_Synth returns after its last callback, so OnSound can write to a
    // local Synthesis. DONT_EXIT keeps the library from ending the process when its data is
    // missing.
    const int rate = espeak->espeak_Initialize(
        AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
      espeak->espeak_SetSynthCallback(OnSound);
      espeak->espeak_SetVoiceByName("en");
    } else {
      LOG(ERROR) << "espeak-ng cannot start";
    }
    return rate;
  }();
  Synthesis synthesis;
  if (sample_rate <= 0) return synthesis;
  synthesis.sample_rate = sample_rate;
  espeak->espeak_SetParameter(espeakRATE,
                              std::clamp(prosody.words_per_minute, 80, 450), 0);
  espeak->espeak_SetParameter(espeakPITCH, std::clamp(prosody.pitch, 0, 100),
                              0);
  espeak->espeak_SetParameter(espeakVOLUME, std::clamp(prosody.volume, 0, 200),
                              0);
  // The size includes the terminating zero. SSML is not among the flags, so markup is read as
  // text.
  synthesis.ok =
      espeak->espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                           espeakCHARS_UTF8, nullptr, &synthesis) == EE_OK;
  return synthesis;
}

const std::shared_ptr<base::TaskRunner>& SynthesizerThread() {
  // Never deleted, so the thread lasts until the process exits. All synthesisers share it, which
  // keeps their espeak-ng calls in sequence.
  static auto* const thread = new base::Thread("Speech");
  return thread->task_runner();
}

// Where each code point of UTF-8 text starts, in UTF-16 units, and the end.
std::vector<int> Utf16Offsets(const std::string& text) {
  std::vector<int> offsets;
  int offset = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes belong to a code point already counted.
    if ((byte & 0xC0) == 0x80) continue;
    offsets.push_back(offset);
    // Lead bytes from 0xF0 start code points above U+FFFF, which take two UTF-16 units. For "a",
    // "é", an emoji and "b" the result is 0, 1, 2, 4 and the end, 5. Empty text still gives one
    // entry, 0.
    offset += byte >= 0xF0 ? 2 : 1;
  }
  offsets.push_back(offset);
  return offsets;
}

// A sink that plays on the sound server, or keeps time without one.
GstElement* MakeSink() {
  if (GstElement* sink = gst_element_factory_make("pulsesink", nullptr)) {
    // READY makes the sink connect to the sound server, so a missing server shows here and not in
    // the middle of playback.
    if (gst_element_set_state(sink, GST_STATE_READY) !=
        GST_STATE_CHANGE_FAILURE)
      return sink;
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
  }
  GstElement* const sink = gst_element_factory_make("fakesink", nullptr);
  // Without sync the fakesink would swallow the sound at once, and the utterance would end
  // immediately.
  g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

}  // namespace

class SpeechSynthesizer::Utterance {
 public:
  Utterance(SpeechSynthesizer& owner, const std::string& text,
            const Prosody& prosody)
      : owner_(owner), offsets_(Utf16Offsets(text)) {
    // The task holds copies and never touches this object from the worker thread. The reply is
    // bound weakly, so a result that comes after destruction is dropped.
    SynthesizerThread()->PostTaskAndReply(
        [text, prosody] { return Synthesize(text, prosody); },
        weak_factory_.Bind(&Utterance::Play));
  }

  ~Utterance() {
    weak_factory_.InvalidateWeakPtrs();
    if (!pipeline_) return;
    // The watch holds a bare pointer to this object and must go before it does. GStreamer also
    // requires the NULL state before the last reference is released.
    gst_bus_remove_watch(bus_.get());
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  }

  bool IsSpeaking() const { return !done_; }

  void Pause() {
    // Before Play has built the pipeline, the flag alone is kept, and Settle obeys it later.
    paused_ = true;
    timer_.Stop();
    if (pipeline_) Settle();
  }

  void Resume() {
    paused_ = false;
    if (pipeline_) Settle();
  }

 private:
  void Play(const Synthesis& synthesis) {
    if (!gst_init_check(nullptr, nullptr, nullptr) || !synthesis.ok)
      return Finish(Event::kError, -1);
    marks_ = synthesis.marks;
    // A new pipeline has a floating reference, which pipeline_ has to sink to own it. The bin
    // takes over its elements in the same way, so they are not released here.
    pipeline_.reset(
        GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("speech"))));
    GstElement* const source = gst_element_factory_make("appsrc", nullptr);
    GstElement* const convert =
        gst_element_factory_make("audioconvert", nullptr);
    GstElement* const resample =
        gst_element_factory_make("audioresample", nullptr);
    if (!source || !convert || !resample) return Finish(Event::kError, -1);
    GstElement* const sink = MakeSink();
    gst_bin_add_many(GST_BIN(pipeline_.get()), source, convert, resample, sink,
                     nullptr);
    gst_element_link_many(source, convert, resample, sink, nullptr);

    const base::CPtr<GstCaps, gst_caps_unref> caps(gst_caps_new_simple(
        "audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout",
        G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT, synthesis.sample_rate,
        "channels", G_TYPE_INT, 1, nullptr));
    // Time format makes the buffer's timestamps nanoseconds, in line with the position that
    // ReportDue asks for.
    g_object_set(source, "caps", caps.get(), "format", GST_FORMAT_TIME,
                 nullptr);
    const size_t size = synthesis.samples.size() * sizeof(int16_t);
    GstBuffer* const buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    gst_buffer_fill(buffer, 0, synthesis.samples.data(), size);
    GST_BUFFER_PTS(buffer) = 0;
    // 44100 samples at 22050 Hz are 88200 bytes and last 2,000,000,000 ns. The scaling function
    // avoids overflow in the product.
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(
        synthesis.samples.size(), GST_SECOND, synthesis.sample_rate);
    // The push takes ownership of the buffer. The end of stream is queued behind it, so EOS
    // arrives after the whole sound has played.
    gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
    gst_app_src_end_of_stream(GST_APP_SRC(source));

    bus_.reset(gst_pipeline_get_bus(GST_PIPELINE(pipeline_.get())));
    gst_bus_add_watch(
        bus_.get(),
        [](GstBus*, GstMessage* message, gpointer utterance) {
          // This may delete the utterance, so nothing after it may use the pointer.
          static_cast<Utterance*>(utterance)->OnBusMessage(message);
          return gboolean{G_SOURCE_CONTINUE};
        },
        this);
    // It prerolls first, and plays only once that is done (Settle).
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED) ==
        GST_STATE_CHANGE_FAILURE)
      return Finish(Event::kError, -1);
  }

  // Moves the pipeline one step towards the state wanted now, unless it is
  // still on its way to another: a pause and a resume that overtake a change
  // still under way can leave the sink waiting for a PLAYING that never
  // comes. Each change that ends posts a message, which comes back here.
  void Settle() {
    if (done_) return;
    GstState state = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    // A time-out of 0 only looks at the state and does not block the UI thread.
    if (gst_element_get_state(pipeline_.get(), &state, &pending, 0) ==
            GST_STATE_CHANGE_ASYNC ||
        pending != GST_STATE_VOID_PENDING)
      return;
    const GstState wanted = paused_ ? GST_STATE_PAUSED : GST_STATE_PLAYING;
    // In a plain run, the first message finds PAUSED and asks for PLAYING; a later one finds
    // PLAYING and reports kStart. If paused during synthesis, the pipeline rests in PAUSED and
    // kStart waits for Resume.
    if (state != wanted) {
      if (gst_element_set_state(pipeline_.get(), wanted) ==
          GST_STATE_CHANGE_FAILURE)
        Finish(Event::kError, -1);
      return;
    }
    if (paused_) return;
    if (!std::exchange(started_, true)) {
      const auto weak = weak_factory_.GetWeakPtr();
      owner_.callback_(Event::kStart, 0);
      if (!weak) return;
    }
    ReportDue();
  }

  // Any event may destroy this. Once it has ended it reports nothing more.
  void OnBusMessage(GstMessage* message) {
    if (done_) return;
    switch (GST_MESSAGE_TYPE(message)) {
      case GST_MESSAGE_STATE_CHANGED:
      case GST_MESSAGE_ASYNC_DONE:
        // The elements inside post state changes of their own; only the pipeline's says that the
        // whole has arrived.
        if (GST_MESSAGE_SRC(message) != GST_OBJECT(pipeline_.get())) return;
        return Settle();
      case GST_MESSAGE_EOS:
        next_mark_ = marks_.size() + 1;  // Only the end is left.
        // The last offset is the length of the text in UTF-16 units.
        return Finish(Event::kEnd, offsets_.back());
      case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        LOG(ERROR) << "Speech cannot be played: "
                   << (error ? error->message : "");
        g_clear_error(&error);
        return Finish(Event::kError, -1);
      }
      default:
        return;
    }
  }

  // Reports the marks that the sound has reached, and waits for the next.
  void ReportDue() {
    gint64 position = 0;
    // The position comes from the pipeline, not from elapsed time, so late timers do not add up
    // and pauses need no correction.
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME,
                                    &position))
      position = 0;
    const int64_t milliseconds = position / GST_MSECOND;
    const auto weak = weak_factory_.GetWeakPtr();
    while (next_mark_ < marks_.size() &&
           marks_[next_mark_].milliseconds <= milliseconds) {
      // Advanced before the callback, because a Resume from inside it can re-enter ReportDue,
      // which would otherwise report the same mark again.
      const Synthesis::Mark& mark = marks_[next_mark_++];
      // Positions count from 1: in the example at Utf16Offsets, "b" is position 4, index 3, offset
      // 4. Clamping keeps a position outside the text within the table.
      const int index =
          std::clamp<int>(mark.position - 1, 0, int(offsets_.size()) - 1);
      owner_.callback_(mark.event, offsets_[index]);
      if (!weak) return;
    }
    if (next_mark_ < marks_.size() && !paused_) {
      // With the sound at 480 ms and the next mark at 730 ms, this waits 250 ms. A timer that
      // fires too early finds nothing due and is set again.
      timer_.Start(std::chrono::milliseconds(std::max<int64_t>(
                       1, marks_[next_mark_].milliseconds - milliseconds)),
                   [this] { ReportDue(); });
    }
  }

  void Finish(Event event, int index) {
    // Set before the callback, so that IsSpeaking is already false there and a late message does
    // nothing. The callback comes last because it may destroy this object.
    done_ = true;
    timer_.Stop();
    owner_.callback_(event, index);
  }

  SpeechSynthesizer& owner_;
  // Maps code point index to UTF-16 offset; never empty, since the end is always included.
  const std::vector<int> offsets_;
  std::vector<Synthesis::Mark> marks_;
  size_t next_mark_ = 0;
  base::GObjectPtr<GstElement> pipeline_;
  base::CPtr<GstBus, gst_object_unref> bus_;
  base::Timer timer_;
  bool paused_ = false;
  bool started_ = false;
  bool done_ = false;
  base::WeakPtrFactory<Utterance> weak_factory_{this};
};

SpeechSynthesizer::SpeechSynthesizer(EventCallback callback)
    : callback_(std::move(callback)) {}

SpeechSynthesizer::~SpeechSynthesizer() = default;

void SpeechSynthesizer::Speak(const std::string& text, const Prosody& prosody) {
  // Destroyed first, so that the old sound stops before the new utterance is built; assignment
  // alone would do it the other way round.
  utterance_.reset();
  utterance_ = std::make_unique<Utterance>(*this, text, prosody);
}

void SpeechSynthesizer::Stop() { utterance_.reset(); }

void SpeechSynthesizer::Pause() {
  if (utterance_) utterance_->Pause();
}

void SpeechSynthesizer::Resume() {
  if (utterance_) utterance_->Resume();
}

bool SpeechSynthesizer::IsSpeaking() const {
  // Also true during synthesis and while paused, until the end or an error.
  return utterance_ && utterance_->IsSpeaking();
}

}  // namespace desktop
