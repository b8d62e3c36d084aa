// The SDL library, loaded when the program first opens a window or the speaker. A program
// that never does (zem-rebuild, a headless run) starts without loading it and the window
// system's and sound server's libraries it brings, which cost every start a few
// milliseconds.
#pragma once

#include <SDL2/SDL.h>

#include <string>

// The functions of SDL that the platform layer calls, each named without its "SDL_".
struct SdlLibrary
{
    decltype(&SDL_CreateRenderer) CreateRenderer;
    decltype(&SDL_CreateTexture) CreateTexture;
    decltype(&SDL_CreateWindow) CreateWindow;
    decltype(&SDL_DestroyRenderer) DestroyRenderer;
    decltype(&SDL_DestroyTexture) DestroyTexture;
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_GetDesktopDisplayMode) GetDesktopDisplayMode;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_GetModState) GetModState;
    decltype(&SDL_GetMouseState) GetMouseState;
    decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
    decltype(&SDL_GetTicks) GetTicks;
    decltype(&SDL_GetWindowSize) GetWindowSize;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_LockTexture) LockTexture;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_RenderClear) RenderClear;
    decltype(&SDL_RenderCopy) RenderCopy;
    decltype(&SDL_RenderPresent) RenderPresent;
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
    decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize;
    decltype(&SDL_ShowCursor) ShowCursor;
    decltype(&SDL_UnlockTexture) UnlockTexture;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&SDL_WarpMouseInWindow) WarpMouseInWindow;
    decltype(&SDL_WasInit) WasInit;
};

// The library, loaded by the first call; nullptr when it cannot be loaded, *reason (when
// given) then saying why.
const SdlLibrary *LoadSdl(std::string *reason = nullptr);
