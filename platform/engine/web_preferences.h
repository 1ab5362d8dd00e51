// What a page is allowed to do. The defaults are those of a web browser.

#pragma once

namespace engine {

struct WebPreferences {
  bool javascript_enabled = true;
  bool javascript_can_open_windows_automatically = false;
  bool javascript_can_access_clipboard = false;
  bool images_enabled = true;
  bool text_areas_are_resizable = true;
  bool local_storage_enabled = true;
  bool databases_enabled = true;
  bool webgl_enabled = true;
  bool webaudio_enabled = true;
  bool web_security_enabled = true;
  bool allow_file_access_from_file_urls = false;
  bool allow_universal_access_from_file_urls = false;
  // Of http resources in an https document: images and media, and all others.
  bool allow_displaying_insecure_content = false;
  bool allow_running_insecure_content = false;
  bool experimental_features_enabled = false;
  bool experimental_canvas_features_enabled = false;
  // The page believes itself visible even when its window is not.
  bool always_visible = false;
  double zoom_factor = 1;
};

}  // namespace engine
