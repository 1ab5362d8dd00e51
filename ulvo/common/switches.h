// The command-line switches that this layer reads or passes on.

#pragma once

namespace ulvo::switches {

// In every role.
inline constexpr char kDebug[] = "debug";
inline constexpr char kDebugBrk[] = "debug-brk";
inline constexpr char kEnableLogging[] = "enable-logging";
inline constexpr char kJsFlags[] = "js-flags";

// In the main process.
inline constexpr char kAllowFileAccessFromFiles[] =
    "allow-file-access-from-files";
inline constexpr char kCipherSuiteBlacklist[] = "cipher-suite-blacklist";
inline constexpr char kClientCertificate[] = "client-certificate";
inline constexpr char kDisableHttpCache[] = "disable-http-cache";
inline constexpr char kNoSandbox[] = "no-sandbox";
inline constexpr char kPpapiFlashPath[] = "ppapi-flash-path";
inline constexpr char kPpapiFlashVersion[] = "ppapi-flash-version";
inline constexpr char kSslVersionFallbackMin[] = "ssl-version-fallback-min";

// From the main process to a renderer.
inline constexpr char kAppPath[] = "app-path";
inline constexpr char kDisableDirectWrite[] = "disable-direct-write";
inline constexpr char kDraggableRegions[] = "draggable-regions";
inline constexpr char kEnablePlugins[] = "enable-plugins";
inline constexpr char kExperimentalCanvasFeatures[] =
    "experimental-canvas-features";
inline constexpr char kExperimentalFeatures[] = "experimental-features";
inline constexpr char kGuestInstanceId[] = "guest-instance-id";
inline constexpr char kNodeIntegration[] = "node-integration";
inline constexpr char kOverlayScrollbars[] = "overlay-scrollbars";
inline constexpr char kPageVisibility[] = "page-visiblity";  // Sic.
inline constexpr char kPreloadScript[] = "preload";
inline constexpr char kRegisterStandardSchemes[] = "register-standard-schemes";
inline constexpr char kSharedWorker[] = "shared-worker";
inline constexpr char kZoomFactor[] = "zoom-factor";

}  // namespace ulvo::switches
