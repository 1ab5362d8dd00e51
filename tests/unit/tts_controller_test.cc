#include "services/speech/tts_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/speech/tts_platform_linux.h"

namespace speech {
namespace {

// Remembers what it was asked, and speaks nothing.
class RecordingPlatform : public TtsPlatform {
 public:
  bool IsAvailable() const override { return true; }
  bool Speak(int utterance_id, const std::string& text, const std::string&,
             const TtsVoiceData&, const TtsContinuousParameters&) override {
    spoken.push_back(text);
    last_id = utterance_id;
    return true;
  }
  bool StopSpeaking() override {
    ++stops;
    return true;
  }
  bool IsSpeaking() override { return false; }
  void GetVoices(std::vector<TtsVoiceData>* voices) override {
    voices->push_back({.name = "native", .native = true});
  }
  void Pause() override {}
  void Resume() override {}

  std::vector<std::string> spoken;
  int last_id = -1;
  int stops = 0;
};

// Hears the events of the utterances that it made.
class Listener : public TtsUtteranceEventDelegate {
 public:
  std::unique_ptr<TtsUtterance> Make(const std::string& text) {
    auto utterance = std::make_unique<TtsUtterance>(nullptr);
    utterance->set_text(text);
    utterance->set_can_enqueue(true);
    utterance->set_event_delegate(weak_factory_.GetWeakPtr());
    return utterance;
  }

  void OnTtsEvent(TtsUtterance* utterance, TtsEventType event_type,
                  int char_index, const std::string&) override {
    events.push_back(utterance->text() + ":" + std::to_string(event_type) +
                     "@" + std::to_string(char_index) + "/" +
                     std::to_string(utterance->char_index()));
  }

  std::vector<std::string> events;
  base::WeakPtrFactory<TtsUtteranceEventDelegate> weak_factory_{this};
};

class TtsControllerTest : public testing::Test {
 protected:
  TtsControllerTest() { controller_.SetPlatform(&platform_); }
  ~TtsControllerTest() override { controller_.Stop(); }

  TtsController& controller_ = TtsController::GetInstance();
  RecordingPlatform platform_;
  Listener listener_;
};

TEST_F(TtsControllerTest, SpeaksInTurnAndCancelsInOrder) {
  controller_.Stop();
  EXPECT_TRUE(listener_.events.empty());
  EXPECT_EQ(platform_.stops, 1);

  controller_.SpeakOrEnqueue(listener_.Make("a"));
  const int first = platform_.last_id;
  controller_.SpeakOrEnqueue(listener_.Make("b"));
  EXPECT_EQ(platform_.spoken, std::vector<std::string>{"a"});
  EXPECT_EQ(controller_.QueueSize(), 1);
  controller_.OnTtsEvent(first, TTS_EVENT_WORD, 3, "");
  controller_.OnTtsEvent(first, TTS_EVENT_WORD, -1, "");
  controller_.OnTtsEvent(first, TTS_EVENT_END, 4, "");
  EXPECT_EQ(platform_.spoken, (std::vector<std::string>{"a", "b"}));

  controller_.SpeakOrEnqueue(listener_.Make("c"));
  controller_.SpeakOrEnqueue(listener_.Make("d"));
  controller_.Stop();
  EXPECT_EQ(listener_.events,
            (std::vector<std::string>{"a:2@3/3", "a:2@-1/3", "a:1@4/4",
                                      "b:5@-1/0", "c:6@-1/0", "d:6@-1/0"}));
}

TEST_F(TtsControllerTest, APausedControllerHoldsUtterancesUntilResumed) {
  controller_.Pause();
  controller_.SpeakOrEnqueue(listener_.Make("waits"));
  EXPECT_TRUE(platform_.spoken.empty());
  controller_.Resume();
  EXPECT_EQ(platform_.spoken, std::vector<std::string>{"waits"});
  // Events of another utterance are dropped.
  controller_.OnTtsEvent(platform_.last_id + 1, TTS_EVENT_END, 0, "");
  EXPECT_TRUE(listener_.events.empty());
}

TEST(TtsVoiceTest, MatchesTheNameThenTheWholeThenTheShortLanguage) {
  const std::vector<TtsVoiceData> voices = {
      {.lang = "fr-CA"}, {.lang = "fr-FR"}, {.lang = "fra"}};
  const std::vector<TtsVoiceData> native = {{.name = "native"}};
  struct Case {
    const char* name;
    const char* lang;
    const std::vector<TtsVoiceData>& voices;
    int index;
  };
  const Case kCases[] = {
      {"", "fr-FR", voices, 1},    {"", "fr-BE", voices, 0},
      {"", "fra", voices, 2},      {"", "fra-XX", voices, -1},
      {"", "", voices, 0},         {"other", "", native, -1},
      {"native", "de", native, 0},
  };
  for (const Case& test : kCases) {
    TtsUtterance utterance(nullptr);
    utterance.set_voice_name(test.name);
    utterance.set_lang(test.lang);
    EXPECT_EQ(TtsController::GetMatchingVoice(utterance, test.voices),
              test.index)
        << test.name << " " << test.lang;
  }
}

TEST(TtsPlatformLinuxTest, ThePagesNumbersBecomeTheSynthesizersClamped) {
  struct Case {
    TtsContinuousParameters given;
    int words_per_minute, pitch, volume;
  };
  const double kNotANumber = std::nan("");
  const Case kCases[] = {
      {{1, 1, 1}, 175, 50, 100},
      {{2, 1.5, 0.5}, int(175 * std::pow(3, 0.3)), 75, 50},
      {{0.5, 0, 0}, int(175 * std::pow(3, -0.3)), 0, 0},
      {{0, 99, 70000}, 58, 100, 100},
      {{-1, kNotANumber, kNotANumber}, 175, 50, 100},
  };
  for (const Case& test : kCases) {
    const auto prosody = TtsPlatformLinux::ToProsody(test.given);
    EXPECT_EQ(prosody.words_per_minute, test.words_per_minute);
    EXPECT_EQ(prosody.pitch, test.pitch);
    EXPECT_EQ(prosody.volume, test.volume);
  }
}

}  // namespace
}  // namespace speech
