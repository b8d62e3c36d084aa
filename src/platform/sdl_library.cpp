/*
 * Loads the SDL 2 library at run time with dlopen and fills one table of function pointers by
 * looking up each name with dlsym. LoadSdl does the loading only on its first call and keeps the
 * outcome, so every later call returns the same table, or nullptr with the same reason. Binding
 * stops at the first function the library lacks, because the && chain short-circuits, and Failure
 * then names that function.
 */
#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace
{

// The name the library runs under, whatever version of SDL 2 is installed.
constexpr const char *SdlLibraryName = "libSDL2-2.0.so.0";

// The table handed to callers; its pointers are only meaningful once Loaded is true.
SdlLibrary Library;
bool Tried = false, Loaded = false;
// Why the one load failed, taken from dlerror or from Bind; it is read again on each later call.
std::string Failure;

// Finds one function of the library; false (with the reason kept) when it lacks it.
template <typename Function>
bool Bind(void *handle, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(dlsym(handle, name));
    if (*function == nullptr)
        Failure = std::string(SdlLibraryName) + " has no " + name;
    return *function != nullptr;
}

}  // namespace

const SdlLibrary *LoadSdl(std::string *reason)
{
    if (!Tried)
    {
        // Set before any attempt, so a failed load is never retried and the first outcome holds
        // for the whole run.
        Tried = true;
        // RTLD_NOW makes an unresolvable dependency fail here rather than at a later call;
        // RTLD_LOCAL keeps SDL's symbols from resolving for libraries loaded after it.
        void *handle = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            Failure = dlerror();
        else
            Loaded = Bind(handle, "SDL_CreateRenderer", &Library.CreateRenderer) &&
                     Bind(handle, "SDL_CreateTexture", &Library.CreateTexture) &&
                     Bind(handle, "SDL_CreateWindow", &Library.CreateWindow) &&
                     Bind(handle, "SDL_DestroyRenderer", &Library.DestroyRenderer) &&
                     Bind(handle, "SDL_DestroyTexture", &Library.DestroyTexture) &&
                     Bind(handle, "SDL_DestroyWindow", &Library.DestroyWindow) &&
                     Bind(handle, "SDL_GetDesktopDisplayMode", &Library.GetDesktopDisplayMode) &&
                     Bind(handle, "SDL_GetError", &Library.GetError) &&
                     Bind(handle, "SDL_GetModState", &Library.GetModState) &&
                     Bind(handle, "SDL_GetMouseState", &Library.GetMouseState) &&
                     Bind(handle, "SDL_GetRendererOutputSize", &Library.GetRendererOutputSize) &&
                     Bind(handle, "SDL_GetTicks", &Library.GetTicks) &&
                     Bind(handle, "SDL_GetWindowSize", &Library.GetWindowSize) &&
                     Bind(handle, "SDL_InitSubSystem", &Library.InitSubSystem) &&
                     Bind(handle, "SDL_LockTexture", &Library.LockTexture) &&
                     Bind(handle, "SDL_OpenAudioDevice", &Library.OpenAudioDevice) &&
                     Bind(handle, "SDL_PauseAudioDevice", &Library.PauseAudioDevice) &&
                     Bind(handle, "SDL_PollEvent", &Library.PollEvent) &&
                     Bind(handle, "SDL_RenderClear", &Library.RenderClear) &&
                     Bind(handle, "SDL_RenderCopy", &Library.RenderCopy) &&
                     Bind(handle, "SDL_RenderPresent", &Library.RenderPresent) &&
                     Bind(handle, "SDL_SetHint", &Library.SetHint) &&
                     Bind(handle, "SDL_SetRenderDrawColor", &Library.SetRenderDrawColor) &&
                     Bind(handle, "SDL_SetWindowMinimumSize", &Library.SetWindowMinimumSize) &&
                     Bind(handle, "SDL_ShowCursor", &Library.ShowCursor) &&
                     Bind(handle, "SDL_UnlockTexture", &Library.UnlockTexture) &&
                     Bind(handle, "SDL_WaitEventTimeout", &Library.WaitEventTimeout) &&
                     Bind(handle, "SDL_WarpMouseInWindow", &Library.WarpMouseInWindow) &&
                     Bind(handle, "SDL_WasInit", &Library.WasInit);
    }
    // The caller's string is written only on failure; after a successful load it is left
    // untouched.
    if (!Loaded && reason != nullptr)
        *reason = Failure;
    return Loaded ? &Library : nullptr;
}
