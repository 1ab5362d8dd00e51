#include "quellmark/browser/inspectable_web_contents.h"

#include <cmath>
#include <sstream>

#include "platform/base/logging.h"
#include "platform/base/task_runner.h"
#include "platform/desktop/screen.h"
#include "platform/net/url_fetcher.h"
#include "quellmark/browser/browser_context.h"

namespace quellmark {
namespace {

constexpr char kDevToolsBoundsPref[] = "quellmark.devtools.bounds";
constexpr char kDevToolsZoomPref[] = "quellmark.devtools.zoom";
constexpr char kDevToolsPreferencesPref[] = "quellmark.devtools.preferences";

constexpr base::Rect kDefaultBounds = {0, 0, 800, 600};

constexpr char kFrontendURL[] =
    "chrome-devtools://devtools/bundled/inspector.html?remoteBase=&can_dock=%s"
    "&toolbarColor=rgba(223,223,223,1)&textColor=rgba(0,0,0,1)"
    "&experiments=true&zoom=%g&debuggableType=%s";

// Agent messages at least this long reach the front end in pieces.
constexpr size_t kMaxMessageChunkSize = 32u << 20;

constexpr double kPresetZoomFactors[] = {0.25, 0.333, 0.5,  0.666, 0.75, 0.9,
                                         1.0,  1.1,   1.25, 1.5,   1.75, 2.0,
                                         2.5,  3.0,   4.0,  5.0};

double ZoomLevelToFactor(double level) { return std::pow(1.2, level); }
double ZoomFactorToLevel(double factor) {
  return std::log(factor) / std::log(1.2);
}

double GetNextZoomLevel(double level, bool out) {
  const double factor = ZoomLevelToFactor(level);
  const size_t count = std::size(kPresetZoomFactors);
  for (size_t i = 0; i < count; ++i) {
    if (std::fabs(factor - kPresetZoomFactors[i]) > 0.001) continue;
    if (out && i > 0) return ZoomFactorToLevel(kPresetZoomFactors[i - 1]);
    if (!out && i + 1 < count)
      return ZoomFactorToLevel(kPresetZoomFactors[i + 1]);
  }
  return level;
}

base::Rect ReadBounds(const base::Value& stored) {
  const auto read = [&](const char* key, int fallback) {
    return base::Find<int>(stored, key).value_or(fallback);
  };
  base::Rect bounds = {read("x", kDefaultBounds.x), read("y", kDefaultBounds.y),
                       std::max(read("width", kDefaultBounds.width), 0),
                       std::max(read("height", kDefaultBounds.height), 0)};
  if (bounds.width < 100 || bounds.height < 100) {
    bounds.width = kDefaultBounds.width;
    bounds.height = kDefaultBounds.height;
  }
  return bounds;
}

// Unless its origin lies strictly inside the display, the window is centred
// on the display.
base::Rect PlaceOnDisplay(base::Rect bounds) {
  const auto screen = desktop::Screen::Create({});
  if (!screen) return bounds;
  const auto displays = screen->GetAllDisplays();
  if (displays.empty()) return bounds;
  const auto inside = [&](const desktop::Display& display) {
    const base::Rect& area = display.bounds;
    return area.x < bounds.x && bounds.x < area.x + area.width &&
           area.y < bounds.y && bounds.y < area.y + area.height;
  };
  for (const auto& display : displays) {
    if (inside(display)) return bounds;
  }
  const base::Rect& area = displays.front().bounds;
  bounds.x = area.x + (area.width - bounds.width) / 2;
  bounds.y = area.y + (area.height - bounds.height) / 2;
  return bounds;
}

}  // namespace

// Fetches a resource for the front end, and streams its body to it.
class InspectableWebContents::NetworkResourceLoader
    : public net::ResponseDelegate {
 public:
  NetworkResourceLoader(InspectableWebContents& owner, int id, int stream_id,
                        DispatchCallback callback, net::RequestInfo request)
      : owner_(owner),
        id_(id),
        stream_id_(stream_id),
        callback_(std::move(callback)),
        fetcher_(owner.devtools_page_->browser_context().GetRequestContext(),
                 std::move(request), this) {}

 private:
  // net::ResponseDelegate:
  void OnResponseStarted(net::ResponseInfo response) override {
    response_ = std::move(response);
    fetcher_.Read();
  }

  void OnReadCompleted(std::string data) override {
    if (data.empty()) return Finish();
    pending_ += data;
    // Pieces end between characters: a character cut in two would reach the
    // front end as two replacement characters.
    size_t end = pending_.size();
    for (size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[end - back]);
      if ((byte & 0xC0) == 0x80) continue;
      const size_t length = byte >= 0xF0   ? 4
                            : byte >= 0xE0 ? 3
                            : byte >= 0xC0 ? 2
                                           : 1;
      if (length > back) end -= back;
      break;
    }
    Write(pending_.substr(0, end));
    pending_.erase(0, end);
    fetcher_.Read();
  }

  void OnFailed(int error) override {
    // Without a response there is nothing found; a body cut short still
    // comes with its status.
    if (!response_) response_.emplace().status = 404;
    Finish();
  }

  void Write(const std::string& piece) {
    if (piece.empty()) return;
    const base::Value stream = stream_id_;
    const base::Value text = piece;
    owner_.CallClientFunction("DevToolsAPI.streamWrite", &stream, &text);
  }

  void Finish() {
    Write(std::exchange(pending_, {}));
    base::Value response = {{"statusCode", response_ ? response_->status : 200},
                            {"headers", base::Value::object()}};
    if (response_) {
      // A name is a dotted path, a dot making a dictionary within; a later line
      // of a name wins.
      for (const auto& [name, value] : response_->headers)
        SetByDottedPath(response["headers"], name, value);
    }
    const DispatchCallback callback = std::move(callback_);
    // Destroys this.
    owner_.pending_requests_.erase(id_);
    callback(&response);
  }

  // Sets `value` at `path` below `tree`, making or replacing with dictionaries
  // what lies on the way.
  static void SetByDottedPath(base::Value& tree, std::string_view path,
                              const std::string& value) {
    base::Value* node = &tree;
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos;) {
      base::Value& child = (*node)[std::string(path.substr(0, dot))];
      if (!child.is_object()) child = base::Value::object();
      node = &child;
      path.remove_prefix(dot + 1);
    }
    (*node)[std::string(path)] = value;
  }

  InspectableWebContents& owner_;
  const int id_;
  const int stream_id_;
  DispatchCallback callback_;
  std::optional<net::ResponseInfo> response_;
  std::string pending_;
  net::URLFetcher fetcher_;
};

void InspectableWebContents::RegisterPrefs(PrefRegistry& registry) {
  registry[kDevToolsBoundsPref] =
      base::Value{{"x", kDefaultBounds.x},
                  {"y", kDefaultBounds.y},
                  {"width", kDefaultBounds.width},
                  {"height", kDefaultBounds.height}};
  registry[kDevToolsZoomPref] = 0.0;
  registry[kDevToolsPreferencesPref] = base::Value::object();
}

InspectableWebContents::InspectableWebContents(
    std::unique_ptr<engine::Page> page)
    : page_(std::move(page)),
      devtools_bounds_(ReadBounds(prefs().Get(kDevToolsBoundsPref))),
      view_(std::make_unique<InspectableWebContentsView>(*this)) {}

InspectableWebContents::~InspectableWebContents() {
  weak_factory_.InvalidateWeakPtrs();
  view_.reset();
  Detach();
  pending_requests_.clear();
  if (devtools_page_) devtools_page_->SetDelegate(nullptr);
}

PrefService& InspectableWebContents::prefs() const {
  return static_cast<BrowserContext&>(page_->browser_context()).prefs();
}

void InspectableWebContents::ShowDevTools() {
  if (devtools_page_) return view_->ShowDevTools();
  devtools_bounds_ = PlaceOnDisplay(devtools_bounds_);
  dispatcher_ =
      DevToolsEmbedderMessageDispatcher::CreateForDevToolsFrontend(this);
  devtools_page_ = std::make_unique<engine::Page>(
      page_->browser_context().shared_from_this(), false);
  devtools_page_->SetDelegate(this);
  frontend_host_ = std::make_unique<engine::DevToolsFrontendHost>(
      *devtools_page_,
      static_cast<engine::DevToolsFrontendHost::Delegate&>(*this),
      prefs().Get(kDevToolsPreferencesPref));
  if (!agent_host_)
    agent_host_ = engine::DevToolsAgentHost::GetOrCreateFor(*page_);
  LoadFrontend();
}

void InspectableWebContents::LoadFrontend() {
  const double zoom = GetDevToolsZoomLevel();
  const bool worker =
      agent_host_ &&
      agent_host_->GetType() == engine::DevToolsAgentHost::Type::kServiceWorker;
  char url[512];
  snprintf(url, sizeof url, kFrontendURL, can_dock_ ? "true" : "",
           ZoomLevelToFactor(zoom), worker ? "service-worker" : "web-page");
  devtools_page_->LoadURL({.url = base::Url(url)});
  // A load applies the page's own zoom.
  SetZoomLevel(zoom);
}

void InspectableWebContents::CloseDevTools() {
  if (!devtools_page_) return;
  const auto alive = weak_factory_.GetWeakPtr();
  view_->CloseDevTools();
  if (!alive || !devtools_page_) return;
  DiscardDevToolsPage();
  page_->Focus();
}

void InspectableWebContents::DiscardDevToolsPage() {
  frontend_loaded_ = false;
  inspect_point_.reset();
  Detach();
  pending_requests_.clear();
  devtools_page_->SetDelegate(nullptr);
  // The page's own notification, or the front end's message, may be on the
  // stack.
  base::TaskRunner::Current()->PostTask(
      [page = std::shared_ptr<engine::Page>(std::move(devtools_page_)),
       host = std::shared_ptr<engine::DevToolsFrontendHost>(
           std::move(frontend_host_)),
       dispatcher = std::shared_ptr<DevToolsEmbedderMessageDispatcher>(
           std::move(dispatcher_))]() mutable {
        host.reset();
        dispatcher.reset();
        page.reset();
      });
}

bool InspectableWebContents::IsDevToolsViewShowing() const {
  return devtools_page_ && view_->IsDevToolsViewShowing();
}

void InspectableWebContents::AttachTo(
    std::shared_ptr<engine::DevToolsAgentHost> host) {
  if (host == agent_host_) return;
  Detach();
  agent_host_ = std::move(host);
  if (!devtools_page_ || !agent_host_) return;
  // The front end starts differently for each kind of target, and attaches
  // once it has loaded.
  frontend_loaded_ = false;
  LoadFrontend();
}

void InspectableWebContents::Detach() {
  if (agent_host_) agent_host_->DetachClient(this);
  agent_host_.reset();
}

void InspectableWebContents::InspectElement(int x, int y) {
  inspect_point_ = base::Point{x, y};
  if (!frontend_loaded_) return;
  const base::Value point[] = {x, y};
  inspect_point_.reset();
  CallClientFunction("DevToolsAPI.inspectElementAt", &point[0], &point[1]);
}

void InspectableWebContents::AttachWhenLoaded() {
  if (!agent_host_)
    agent_host_ = engine::DevToolsAgentHost::GetOrCreateFor(*page_);
  if (agent_host_) agent_host_->AttachClient(this);
  if (inspect_point_) InspectElement(inspect_point_->x, inspect_point_->y);
}

void InspectableWebContents::CallClientFunction(const std::string& name,
                                                const base::Value* first,
                                                const base::Value* second,
                                                const base::Value* third) {
  if (!frontend_host_) return;
  const auto json = [](const base::Value* value) {
    return value->dump(-1, ' ', true, base::Value::error_handler_t::replace);
  };
  std::string script = name + "(";
  if (first) {
    script += json(first);
    if (second) {
      script += ", " + json(second);
      if (third) script += ", " + json(third);
    }
  }
  script += ");";
  frontend_host_->Evaluate(script);
}

void InspectableWebContents::SaveDevToolsBounds(const base::Rect& bounds) {
  prefs().Set(kDevToolsBoundsPref, base::Value{{"x", bounds.x},
                                               {"y", bounds.y},
                                               {"width", bounds.width},
                                               {"height", bounds.height}});
  devtools_bounds_ = bounds;
}

double InspectableWebContents::GetDevToolsZoomLevel() const {
  return base::GetAs<double>(prefs().Get(kDevToolsZoomPref)).value_or(0);
}

void InspectableWebContents::UpdateDevToolsZoomLevel(double level) {
  prefs().Set(kDevToolsZoomPref, level);
}

void InspectableWebContents::SetZoomLevel(double level) {
  if (!devtools_page_) return;
  const base::Value factor = ZoomLevelToFactor(level);
  devtools_page_->SetZoomFactor(factor);
  // The front end lays itself out by it.
  CallClientFunction("DevToolsAPI.setZoomFactor", &factor);
}

void InspectableWebContents::SendMessageAck(int request_id,
                                            const base::Value* result) {
  const base::Value id = request_id;
  CallClientFunction("DevToolsAPI.embedderMessageAck", &id, result);
}

void InspectableWebContents::HandleMessageFromDevToolsFrontend(
    const std::string& message) {
  const base::Value parsed = base::Value::parse(message, nullptr, false);
  const auto method = base::Find<std::string>(parsed, "method");
  const auto params = parsed.is_object() ? parsed.find("params") : parsed.end();
  if (!method || (params != parsed.end() && !params->is_array())) {
    LOG(ERROR) << "Invalid message was sent to embedder: " << message;
    return;
  }
  const int id = base::Find<int>(parsed, "id").value_or(0);
  const base::ListValue empty;
  const base::ListValue& list = params != parsed.end()
                                    ? params->get_ref<const base::ListValue&>()
                                    : empty;
  dispatcher_->Dispatch(
      [weak = weak_factory_.GetWeakPtr(), id](const base::Value* result) {
        if (weak) weak->SendMessageAck(id, result);
      },
      *method, list);
}

void InspectableWebContents::HandleMessageFromDevToolsFrontendToBackend(
    const std::string& message) {
  if (agent_host_) agent_host_->DispatchProtocolMessage(this, message);
}

void InspectableWebContents::DispatchProtocolMessage(
    engine::DevToolsAgentHost& host, const std::string& message) {
  if (!frontend_loaded_) return;
  // Passed as a string, never as script: the agent reports what pages say.
  if (message.size() < kMaxMessageChunkSize) {
    const base::Value text = message;
    return CallClientFunction("DevToolsAPI.dispatchMessage", &text);
  }
  const base::Value total = message.size();
  for (size_t start = 0; start < message.size();) {
    size_t end = std::min(start + kMaxMessageChunkSize, message.size());
    // Between characters, never inside one.
    while (end < message.size() && end > start &&
           (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) {
      --end;
    }
    const base::Value piece = message.substr(start, end - start);
    CallClientFunction("DevToolsAPI.dispatchMessageChunk", &piece,
                       start == 0 ? &total : nullptr);
    start = end;
  }
}

void InspectableWebContents::AgentHostClosed(engine::DevToolsAgentHost& host) {
  agent_host_.reset();
}

bool InspectableWebContents::AddMessageToConsole(
    engine::Page& page, const engine::ConsoleMessage& message) {
  LOG(INFO) << "CONSOLE: \"" << message.text
            << "\", source: " << message.source_id << " (" << message.line
            << ")";
  return true;
}

void InspectableWebContents::HandleDevToolsKey(const desktop::KeyEvent& event) {
  if (devtools_page_ && page_->delegate())
    page_->delegate()->HandleKeyboardEvent(*devtools_page_, event);
}

void InspectableWebContents::BringToFront() {
  SetZoomLevel(GetDevToolsZoomLevel());
}

void InspectableWebContents::CloseWindow() {
  if (devtools_page_) devtools_page_->RequestClose();
}

void InspectableWebContents::LoadCompleted() {
  frontend_loaded_ = true;
  const auto alive = weak_factory_.GetWeakPtr();
  // Tools that may not dock open in their own window straight away.
  if (can_dock_) {
    view_->ShowDevTools();
  } else {
    view_->SetIsDocked(false);
  }
  // A listener may have closed the tools, or destroyed all of this.
  if (!alive || !devtools_page_) return;
  AttachWhenLoaded();
}

void InspectableWebContents::SetInspectedPageBounds(const base::Rect& rect) {
  const DevToolsContentsResizingStrategy strategy(rect);
  if (strategy == strategy_) return;
  strategy_ = strategy;
  view_->SetContentsResizingStrategy(strategy_);
}

void InspectableWebContents::InspectedURLChanged(const std::string& url) {
  view_->SetTitle("Developer Tools - " + url);
}

void InspectableWebContents::SetIsDocked(const DispatchCallback& callback,
                                         bool docked) {
  const auto alive = weak_factory_.GetWeakPtr();
  view_->SetIsDocked(docked);
  if (alive && devtools_page_ && callback) callback(nullptr);
}

void InspectableWebContents::SaveToFile(const std::string& url,
                                        const std::string& content,
                                        bool save_as) {
  if (delegate_) delegate_->DevToolsSaveToFile(url, content, save_as);
}

void InspectableWebContents::AppendToFile(const std::string& url,
                                          const std::string& content) {
  if (delegate_) delegate_->DevToolsAppendToFile(url, content);
}

void InspectableWebContents::RequestFileSystems() {
  if (frontend_host_)
    frontend_host_->Evaluate("DevToolsAPI.fileSystemsLoaded([])");
}

void InspectableWebContents::AddFileSystem() {
  if (delegate_) delegate_->DevToolsAddFileSystem({});
}

void InspectableWebContents::RemoveFileSystem(
    const std::string& file_system_path) {
  if (delegate_) delegate_->DevToolsRemoveFileSystem(file_system_path);
}

void InspectableWebContents::LoadNetworkResource(
    const DispatchCallback& callback, const std::string& url,
    const std::string& headers, int stream_id) {
  const base::Url parsed(url);
  if (!parsed.is_valid() || !devtools_page_) {
    const base::Value response = {{"statusCode", 404}};
    return callback(&response);
  }
  net::RequestInfo request = {.url = parsed, .decode_content = true};
  std::istringstream lines(headers);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto trim = [](std::string text) {
      text.erase(0, text.find_first_not_of(" \t"));
      text.erase(text.find_last_not_of(" \t") + 1);
      return text;
    };
    // A field that is not valid is left out.
    request.headers.Add(trim(line.substr(0, colon)),
                        trim(line.substr(colon + 1)));
  }
  const int id = ++next_request_;
  pending_requests_[id] = std::make_unique<NetworkResourceLoader>(
      *this, id, stream_id, callback, std::move(request));
}

void InspectableWebContents::ZoomIn() {
  const double level = GetNextZoomLevel(GetDevToolsZoomLevel(), false);
  SetZoomLevel(level);
  UpdateDevToolsZoomLevel(level);
}

void InspectableWebContents::ZoomOut() {
  const double level = GetNextZoomLevel(GetDevToolsZoomLevel(), true);
  SetZoomLevel(level);
  UpdateDevToolsZoomLevel(level);
}

void InspectableWebContents::ResetZoom() {
  SetZoomLevel(0);
  UpdateDevToolsZoomLevel(0);
}

void InspectableWebContents::SendMessageToBrowser(const std::string& message) {
  if (agent_host_) agent_host_->DispatchProtocolMessage(this, message);
}

void InspectableWebContents::SendJsonRequest(const DispatchCallback& callback,
                                             const std::string& browser_id,
                                             const std::string& url) {
  callback(nullptr);
}

void InspectableWebContents::GetPreferences(const DispatchCallback& callback) {
  const base::Value settings = prefs().Get(kDevToolsPreferencesPref);
  callback(&settings);
}

void InspectableWebContents::SetPreference(const std::string& name,
                                           const std::string& value) {
  base::Value settings = prefs().Get(kDevToolsPreferencesPref);
  // The name is one key, dots and all.
  settings[name] = value;
  prefs().Set(kDevToolsPreferencesPref, std::move(settings));
}

void InspectableWebContents::RemovePreference(const std::string& name) {
  base::Value settings = prefs().Get(kDevToolsPreferencesPref);
  settings.erase(name);
  prefs().Set(kDevToolsPreferencesPref, std::move(settings));
}

void InspectableWebContents::ClearPreferences() {
  prefs().Set(kDevToolsPreferencesPref, base::Value::object());
}

}  // namespace quellmark
