// The keys of base::PathService for the user's folders, and for the files of a
// profile and of an installation.

#pragma once

namespace paths {

enum PathKey {
  kAppDir = 2000,
  kLogsDir,
  // The local application-data folder itself, not that of one application.
  kUserDataDir,
  kCrashDumpsDir,
  kDiagnosticsDir,
  kResourcesDir,
  kInspectorDir,
  kDictionariesDir,
  kUserDocumentsDir,
  kUserMusicDir,
  kUserPicturesDir,
  kUserVideosDir,
  kDownloadsFallbackDir,
  kDownloadsDir,
  kInternalPluginsDir,
  kExtensionsDir,
  kDefaultAppsDir,
  kPepperFlashDir,
  kUserPepperFlashDir,
  kModuleFile,
  kLocalStateFile,
  kScriptLogFile,
  kPepperFlashPluginFile,
  // Linux has no register of installed plug-ins, so these two have no value.
  kSystemPepperFlashFile,
  kSystemNpapiFlashFile,
  kInternalNaClPluginDir,
  kUserPnaclDir,
  kPnaclDir,
  kResourcesPakFile = 2030,
  kResourcesExtensionDir,
  kGcmStoreDir = 2034,
  kTestDataDir,
  kChromeTestDataDir,
  kTestToolsDir,
  kEndOfKeys,
};

void RegisterPathProvider();

}  // namespace paths
