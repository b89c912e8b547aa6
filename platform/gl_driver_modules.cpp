// Keeps the OpenGL driver's shared objects mapped (see gl_driver_modules.h).
#include "platform/gl_driver_modules.h"

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>

namespace plat::gfx {
namespace {

bool g_noted = false;
std::set<std::string> g_before;  // modules loaded before the OpenGL library
std::set<std::string> g_kept;    // modules already made permanent

int NoteModule(dl_phdr_info* info, size_t, void* out) {
  if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
  return 0;
}

std::set<std::string> LoadedModules() {
  std::set<std::string> names;
  dl_iterate_phdr(NoteModule, &names);
  return names;
}

}  // namespace

void NoteModulesBeforeOpenGl() {
  if (g_noted) return;
  g_before = LoadedModules();
  g_noted = true;
}

void KeepOpenGlDriverModulesLoaded() {
  if (!g_noted) return;
  for (const std::string& name : LoadedModules()) {
    if (g_before.count(name) || g_kept.count(name)) continue;
    // RTLD_NOLOAD only takes a further reference on a module already mapped;
    // RTLD_NODELETE makes it stay when the driver closes its own references.
    // The reference is never dropped.
    if (dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) g_kept.insert(name);
  }
}

}  // namespace plat::gfx
