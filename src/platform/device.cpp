#include "platform/device.h"

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sdl_library.h"
#include "startup/errors.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
// SDL's functions, once a window or the speaker has been opened.
const SdlLibrary *Sdl = nullptr;
// The BIOS buffer holds 15 keys; further keys are dropped.
constexpr size_t KeyBufferSize = 15;
// The window is refreshed at most this often (milliseconds).
constexpr uint32_t FrameMilliseconds = 16;
// A key poll that finds a script mouse event unread this many times takes it, so that a
// program that reads only the keyboard is never stuck behind a mouse event.
constexpr int MouseEventPatience = 2;
// A "snap", and the end of the script, wait until the program waits for input: for a key it
// reads, or in the editor's idle wait. So a picture shows what the script's lines did, the
// key before it served and the screen finished. A program that only peeks at the input
// (a menu following the mouse) gets them after this many peeks that found nothing new.
constexpr int SettlePatience = 200;

// The code of Esc, which the window's close button and an interrupt put in the buffer.
constexpr uint16_t EscKeyCode = 0x011B;
// A screen that follows its window is never smaller than the smallest video mode of the
// editor, nor larger than a picture the screen can capture on a side.
constexpr int FollowMinWidth = 640;
constexpr int FollowMinHeight = 480;
constexpr int FollowMaxSide = 4096;
// Wheel notches that pile up unread are held to this many either way.
constexpr int WheelNotchLimit = 1000;

struct WindowState
{
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    uint32_t lastPresent = 0;
    std::vector<uint8_t> presented;  // the framebuffer as last shown
    uint32_t presentedPalette = ~0u;
    SDL_Rect dest = {0, 0, 0, 0};  // where the picture lies in renderer pixels
    double outputPerWindow = 1.0;  // renderer pixels per window coordinate
    bool follows = false;          // the screen takes the window's size
    bool resizePending = false;    // the window's size differs from the screen's
};

// Whether the next window's screen follows the window's size, and the size it last had:
// the editor's screen opens again at the size the user gave the window before.
struct FollowState
{
    bool on = false;
    int width = 0, height = 0;  // 0 until a following window was resized
};

struct ScriptState
{
    bool loaded = false;  // a script (or the decision that there is none) is in place
    bool active = false;
    std::string name;
    std::vector<ScriptEvent> events;
    size_t next = 0;
    int waitLeft = 0;
    bool mouseUnread = false;
    int keyPollsSinceMouse = 0;
    uint8_t held = 0;      // "hold" bits
    uint8_t keyShift = 0;  // the shift bits of the last key pressed
    bool programWaits = false;  // the program waits for input: a snap or the end may come
    int peeksWithoutNews = 0;   // polls since the last event, while a snap or the end waits
};

struct InputState
{
    std::deque<uint16_t> keys;
    int mouseX = 0, mouseY = 0;
    int buttons = 0;
    int pressedSinceRead = 0;
    int wheel = 0;  // notches turned since the last read, away from the user positive
    int limitX1 = 0, limitY1 = 0, limitX2 = 0, limitY2 = 0;
    uint16_t windowModifiers = 0;
    bool pointerInside = true;  // the pointer is over the window (a script's: on the screen)
};

WindowState Window;
FollowState Follow;
ScriptState Script;
InputState Input;

// Set by the interrupt signal while ZEM catches it; the next poll turns it into Esc.
volatile sig_atomic_t InterruptPending = 0;
struct sigaction InterruptBefore;
bool CatchingInterrupts = false;

void NoteInterrupt(int)
{
    InterruptPending = 1;
}

// Esc as the user's answer to a request to close: the editor and every dialog take it.
void PushEscKey()
{
    if (Input.keys.size() < KeyBufferSize)
        Input.keys.push_back(EscKeyCode);
}

struct SpeakerState
{
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    std::atomic<int> frequency{0};
    double phase = 0.0;
};
SpeakerState Speaker;

bool WindowOpen()
{
    return Window.window != nullptr;
}

// Where the screen's picture lies in the window as it is now.
void PlacePicture()
{
    int outW = 0, outH = 0, winW = 0, winH = 0;
    Sdl->GetRendererOutputSize(Window.renderer, &outW, &outH);
    Sdl->GetWindowSize(Window.window, &winW, &winH);
    Window.outputPerWindow = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
    Window.dest = FitPicture(outW, outH, Screen.width, Screen.height);
}

void ClampMouse()
{
    Input.mouseX = std::clamp(Input.mouseX, Input.limitX1, std::max(Input.limitX1, Input.limitX2));
    Input.mouseY = std::clamp(Input.mouseY, Input.limitY1, std::max(Input.limitY1, Input.limitY2));
}

// Whether a window coordinate lies inside the window. While a button is held the window
// keeps receiving the pointer's moves beyond its edges.
bool InsideWindow(int wx, int wy)
{
    int width = 0, height = 0;
    Sdl->GetWindowSize(Window.window, &width, &height);
    return wx >= 0 && wy >= 0 && wx < width && wy < height;
}

// Framebuffer pixel under a window coordinate.
void WindowToScreen(int wx, int wy, int *x, int *y)
{
    PictureToScreen(Window.dest, Screen.width, Screen.height, wx * Window.outputPerWindow,
                    wy * Window.outputPerWindow, x, y);
}

int ButtonBit(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

void LoadScriptFromEnvironment()
{
    if (Script.loaded)
        return;
    Script.loaded = true;
    const char *fileName = std::getenv("ZEM_SCRIPT");
    if (fileName == nullptr || *fileName == '\0')
        return;
    FILE *stream = OpenExistingFile(fileName, "rb");
    if (stream == nullptr)
        FatalError("cannot open input script \"%s\"", fileName);
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, got);
    fclose(stream);
    SetInputScriptText(text.c_str(), fileName);
}

void HandleWindowEvent(const SDL_Event &event)
{
    bool fromScript = Script.active;
    switch (event.type)
    {
    case SDL_KEYDOWN:
        Input.windowModifiers = static_cast<uint16_t>(Sdl->GetModState());
        if (!fromScript)
        {
            uint16_t code = TranslateKeyEvent(event);
            if (code != 0 && Input.keys.size() < KeyBufferSize)
                Input.keys.push_back(code);
        }
        break;
    case SDL_KEYUP:
        Input.windowModifiers = static_cast<uint16_t>(Sdl->GetModState());
        break;
    case SDL_MOUSEMOTION:
        if (!fromScript)
        {
            WindowToScreen(event.motion.x, event.motion.y, &Input.mouseX, &Input.mouseY);
            ClampMouse();
            Input.pointerInside = InsideWindow(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!fromScript)
        {
            int bit = ButtonBit(event.button.button);
            if (event.type == SDL_MOUSEBUTTONDOWN)
            {
                Input.buttons |= bit;
                Input.pressedSinceRead |= bit;
            }
            else
            {
                Input.buttons &= ~bit;
            }
            WindowToScreen(event.button.x, event.button.y, &Input.mouseX, &Input.mouseY);
            ClampMouse();
            Input.pointerInside = InsideWindow(event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (!fromScript)
        {
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            Input.wheel = std::clamp(Input.wheel + notches, -WheelNotchLimit, WheelNotchLimit);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            int width = 0, height = 0;
            Sdl->GetWindowSize(Window.window, &width, &height);
            NoteWindowSize(width, height);
            PresentScreen(true);
        }
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            PresentScreen(true);
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            PushEscKey();
        else if (event.window.event == SDL_WINDOWEVENT_ENTER && !fromScript)
            Input.pointerInside = true;
        else if (event.window.event == SDL_WINDOWEVENT_LEAVE && !fromScript)
            Input.pointerInside = false;
        break;
    default:
        break;
    }
}

// Applies script events until one needs a poll of its own. The previous event must have
// been taken: a key read from the buffer, a mouse position read by the program.
void ScriptPoll(bool readingMouse)
{
    if (!Input.keys.empty())
        return;
    if (Script.mouseUnread)
    {
        if (readingMouse)
            return;  // this read takes it
        if (++Script.keyPollsSinceMouse < MouseEventPatience)
            return;
        Script.mouseUnread = false;
    }
    if (Script.waitLeft > 0)
    {
        --Script.waitLeft;
        return;
    }
    for (;;)
    {
        bool settles = Script.next >= Script.events.size() || Script.events[Script.next].kind == ScriptSnap;
        if (settles && !Script.programWaits && ++Script.peeksWithoutNews < SettlePatience)
            return;
        Script.peeksWithoutNews = 0;
        if (Script.next >= Script.events.size())
        {
            if (Script.name.empty())
                FatalError("no input in headless mode: set ZEM_SCRIPT to an input script");
            FatalError("input script \"%s\" has ended and ZEM waits for input", Script.name.c_str());
        }
        const ScriptEvent &event = Script.events[Script.next++];
        Script.keyShift = 0;
        switch (event.kind)
        {
        case ScriptKey:
            Input.keys.push_back(event.key);
            Script.keyShift = event.keyShift;
            return;
        case ScriptMouse:
            Input.mouseX = event.x;
            Input.mouseY = event.y;
            ClampMouse();
            Input.buttons = event.buttons;
            Script.mouseUnread = true;
            Script.keyPollsSinceMouse = 0;
            if (WindowOpen())
                WarpMouse(Input.mouseX, Input.mouseY);
            // A point off the screen is the pointer gone out of the window; the program
            // reads it at the nearest edge.
            Input.pointerInside = event.x >= 0 && event.y >= 0 && event.x < Screen.width && event.y < Screen.height;
            return;
        case ScriptWheel:
            Input.wheel = std::clamp(Input.wheel + event.count, -WheelNotchLimit, WheelNotchLimit);
            Script.mouseUnread = true;
            Script.keyPollsSinceMouse = 0;
            return;
        case ScriptHold:
            if (event.holdOn)
                Script.held |= event.holdBit;
            else
                Script.held &= static_cast<uint8_t>(~event.holdBit);
            return;
        case ScriptWait:
            if (event.count > 0)
            {
                Script.waitLeft = event.count - 1;
                return;
            }
            break;
        case ScriptClock:
            AdvancePlatformClock(int64_t{event.count} * 1000);
            break;
        case ScriptSnap:
            if (!SaveScreenPng(event.fileName.c_str()))
                FatalError("input script \"%s\", line %d: cannot write the screenshot \"%s\"",
                           Script.name.c_str(), event.line, event.fileName.c_str());
            break;
        }
    }
}

void PollWith(bool readingMouse)
{
    if (InterruptPending)
    {
        InterruptPending = 0;
        PushEscKey();
    }
    if (WindowOpen())
    {
        SDL_Event event;
        bool any = false;
        while (Sdl->PollEvent(&event))
        {
            HandleWindowEvent(event);
            any = true;
        }
        PresentScreen(false);
        // An idle poll rests a moment so that a polling loop does not burn a core.
        if (!any && !Script.active)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (Script.active)
    {
        ScriptPoll(readingMouse);
    }
    else if (!WindowOpen())
    {
        LoadScriptFromEnvironment();
        if (Script.active)
            ScriptPoll(readingMouse);
        else
            FatalError("no input in headless mode: set ZEM_SCRIPT to an input script");
    }
    Script.programWaits = false;
}

void SpeakerCallback(void *, Uint8 *stream, int length)
{
    auto *samples = reinterpret_cast<int16_t *>(stream);
    int count = length / 2;
    int frequency = Speaker.frequency.load();
    for (int i = 0; i < count; ++i)
    {
        if (frequency <= 0)
        {
            samples[i] = 0;
            continue;
        }
        Speaker.phase += static_cast<double>(frequency) / Speaker.sampleRate;
        if (Speaker.phase >= 1.0)
            Speaker.phase -= std::floor(Speaker.phase);
        samples[i] = Speaker.phase < 0.5 ? 4000 : -4000;
    }
}

// Whether any sound output can exist: a sound card, a sound server's socket, or a driver
// chosen by the user. Without one, opening the audio device is not even tried (the sound
// library would fill the terminal with its complaints); tones are then silent.
bool AudioDeviceLikely()
{
    if (std::getenv("SDL_AUDIODRIVER") != nullptr || std::getenv("PULSE_SERVER") != nullptr)
        return true;
    struct stat info;
    if (stat("/dev/snd", &info) == 0)
        return true;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr)
        return false;
    for (const char *socket : {"/pulse/native", "/pipewire-0"})
        if (stat((std::string(runtime) + socket).c_str(), &info) == 0)
            return true;
    return false;
}

bool OpenSpeaker()
{
    if (Speaker.tried)
        return Speaker.device != 0;
    Speaker.tried = true;
    if (!AudioDeviceLikely())
        return false;
    Sdl = LoadSdl();
    if (Sdl == nullptr)
        return false;
    Sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = SpeakerCallback;
    Speaker.device = Sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (Speaker.device == 0)
        return false;
    Speaker.sampleRate = obtained.freq;
    Sdl->PauseAudioDevice(Speaker.device, 0);
    return true;
}
}  // namespace

bool HeadlessRequested()
{
    const char *video = std::getenv("ZEM_VIDEO");
    return video != nullptr && std::strcmp(video, "headless") == 0;
}

bool OpenDisplay(int width, int height, int colors, std::string *reason)
{
    CloseDisplay();
    LoadScriptFromEnvironment();
    if (!HeadlessRequested())
    {
        const char *x11 = std::getenv("DISPLAY");
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
        {
            *reason = "no display (DISPLAY and WAYLAND_DISPLAY are not set; ZEM_VIDEO=headless runs without one)";
            return false;
        }
        Sdl = LoadSdl(reason);
        if (Sdl == nullptr)
            return false;
        // Ctrl+C in the terminal keeps ending ZEM: SDL must not turn it into a window event.
        Sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!Sdl->WasInit(SDL_INIT_VIDEO) && Sdl->InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            *reason = Sdl->GetError();
            return false;
        }
        int scale = 1;
        if (Follow.on)
        {
            // The window is the screen, one pixel for one; it opens at the size it last had.
            if (Follow.width > 0)
            {
                width = Follow.width;
                height = Follow.height;
            }
        }
        else
        {
            SDL_DisplayMode desktop;
            if (Sdl->GetDesktopDisplayMode(0, &desktop) == 0)
                scale = std::clamp(std::min((desktop.w - 64) / width, (desktop.h - 96) / height), 1, 3);
        }
        Window.window = Sdl->CreateWindow("ZEM", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                         height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (Window.window != nullptr)
            Window.renderer = Sdl->CreateRenderer(Window.window, -1, 0);
        if (Window.renderer != nullptr)
            Window.texture = Sdl->CreateTexture(Window.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, width, height);
        if (Window.texture == nullptr)
        {
            *reason = Sdl->GetError();
            CloseDisplay();
            return false;
        }
        Sdl->ShowCursor(SDL_DISABLE);
        Window.follows = Follow.on;
        if (Window.follows)
            Sdl->SetWindowMinimumSize(Window.window, FollowMinWidth, FollowMinHeight);
    }
    SetScreenMode(width, height, colors);
    // Like the BIOS buffer, waiting keys survive a change of mode.
    Input.pressedSinceRead = 0;
    Input.wheel = 0;
    SetMouseLimits(0, 0, width - 1, height - 1);
    Input.mouseX = width / 2;
    Input.mouseY = height / 2;
    Input.pointerInside = true;
    PresentScreen(true);
    return true;
}

void CloseDisplay()
{
    if (Window.texture != nullptr)
        Sdl->DestroyTexture(Window.texture);
    if (Window.renderer != nullptr)
        Sdl->DestroyRenderer(Window.renderer);
    if (Window.window != nullptr)
        Sdl->DestroyWindow(Window.window);
    Window = WindowState{};
    CloseScreenMode();
}

SDL_Window *ScreenWindow()
{
    return Window.window;
}

void SetScreenFollowsWindow(bool on)
{
    Follow.on = on;
}

void NoteWindowSize(int width, int height)
{
    if (!WindowOpen() || !Window.follows)
        return;
    Follow.width = std::clamp(width, FollowMinWidth, FollowMaxSide);
    Follow.height = std::clamp(height, FollowMinHeight, FollowMaxSide);
    Window.resizePending = Follow.width != Screen.width || Follow.height != Screen.height;
}

bool ResizeScreenToWindow()
{
    if (!Window.resizePending)
        return false;
    Window.resizePending = false;
    if (Screen.width == 0 || (Follow.width == Screen.width && Follow.height == Screen.height))
        return false;
    // Without a picture of the new size the screen keeps the size it has, shown fitted.
    SDL_Texture *texture = Sdl->CreateTexture(Window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             Follow.width, Follow.height);
    if (texture == nullptr)
        return false;
    Sdl->DestroyTexture(Window.texture);
    Window.texture = texture;
    ResizeScreenMode(Follow.width, Follow.height);
    Window.presented.clear();
    SetMouseLimits(0, 0, Screen.width - 1, Screen.height - 1);
    // The pointer was last placed on the old picture: it is found again on the new one.
    PlacePicture();
    if (!Script.active)
    {
        int wx = 0, wy = 0;
        Sdl->GetMouseState(&wx, &wy);
        WindowToScreen(wx, wy, &Input.mouseX, &Input.mouseY);
        ClampMouse();
    }
    return true;
}

SDL_Rect FitPicture(int outputWidth, int outputHeight, int width, int height)
{
    double fit = std::min(static_cast<double>(outputWidth) / width, static_cast<double>(outputHeight) / height);
    double scale = fit >= 1.0 ? std::floor(fit) : fit;
    SDL_Rect dest;
    dest.w = std::max(1, static_cast<int>(width * scale));
    dest.h = std::max(1, static_cast<int>(height * scale));
    dest.x = (outputWidth - dest.w) / 2;
    dest.y = (outputHeight - dest.h) / 2;
    return dest;
}

void PictureToScreen(const SDL_Rect &dest, int width, int height, double ox, double oy, int *x, int *y)
{
    double scaleX = dest.w > 0 ? static_cast<double>(dest.w) / width : 1.0;
    double scaleY = dest.h > 0 ? static_cast<double>(dest.h) / height : 1.0;
    *x = static_cast<int>(std::floor((ox - dest.x) / scaleX));
    *y = static_cast<int>(std::floor((oy - dest.y) / scaleY));
}

void ConvertScreenToRgb(uint32_t *out, int pitch)
{
    static uint32_t table[256];
    static uint32_t tableVersion = ~0u;
    static int tableColors = 0;
    if (tableVersion != Screen.paletteVersion || tableColors != Screen.colors)
    {
        for (int i = 0; i < 256; ++i)
        {
            const uint8_t *rgb = Screen.palette[Screen.colors == 16 ? (i & 15) : i];
            table[i] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
        }
        tableVersion = Screen.paletteVersion;
        tableColors = Screen.colors;
    }
    const uint8_t *source = Screen.pixels.data();
    for (int y = 0; y < Screen.height; ++y)
    {
        uint32_t *row = out + static_cast<size_t>(y) * pitch;
        const uint8_t *from = source + static_cast<size_t>(y) * Screen.width;
        for (int x = 0; x < Screen.width; ++x)
            row[x] = table[from[x]];
    }
}

void PresentScreen(bool force)
{
    if (!WindowOpen() || Screen.width == 0)
        return;
    uint32_t now = Sdl->GetTicks();
    if (!force && now - Window.lastPresent < FrameMilliseconds)
        return;
    // A screen that has not changed since it was shown is not shown again: an idle editor
    // polls the whole time.
    if (!force && Window.presented == Screen.pixels && Window.presentedPalette == Screen.paletteVersion)
        return;
    Window.lastPresent = now;

    void *pixels = nullptr;
    int pitchBytes = 0;
    if (Sdl->LockTexture(Window.texture, nullptr, &pixels, &pitchBytes) != 0)
        return;
    ConvertScreenToRgb(static_cast<uint32_t *>(pixels), pitchBytes / 4);
    Sdl->UnlockTexture(Window.texture);
    Window.presented = Screen.pixels;
    Window.presentedPalette = Screen.paletteVersion;

    PlacePicture();
    Sdl->SetRenderDrawColor(Window.renderer, 0, 0, 0, 255);
    Sdl->RenderClear(Window.renderer);
    Sdl->RenderCopy(Window.renderer, Window.texture, nullptr, &Window.dest);
    Sdl->RenderPresent(Window.renderer);
}

void SetInputScriptText(const char *text, const char *name)
{
    Script = ScriptState{};
    Script.loaded = true;
    Script.active = true;
    Script.name = name;
    Script.events = ParseInputScript(text, name);
    Input.keys.clear();
    Input.pointerInside = true;
}

void ResetInputScript()
{
    Script = ScriptState{};
    Input.keys.clear();
    Input.buttons = 0;  // buttons an earlier script held down are released
    Input.pressedSinceRead = 0;
    Input.pointerInside = true;
}

bool InputScriptAtEnd()
{
    return Script.active && Script.next >= Script.events.size() && Input.keys.empty() && !Script.mouseUnread;
}

void PollInput()
{
    PollWith(false);
}

uint16_t PeekKeyboard()
{
    PollWith(false);
    return Input.keys.empty() ? 0 : Input.keys.front();
}

uint16_t TakeKey()
{
    for (;;)
    {
        Script.programWaits = Input.keys.empty();
        PollWith(false);
        if (!Input.keys.empty())
        {
            uint16_t code = Input.keys.front();
            Input.keys.pop_front();
            return code;
        }
        if (WindowOpen() && !Script.active)
            Sdl->WaitEventTimeout(nullptr, 10);
    }
}

bool PointerInWindow()
{
    return Input.pointerInside;
}

uint8_t CurrentShiftFlags()
{
    if (Script.active)
        return static_cast<uint8_t>(Script.held | Script.keyShift);
    return ShiftFlagsFromModifiers(Input.windowModifiers);
}

void ReadMouse(int *x, int *y, int *buttons, int *wheel)
{
    PollWith(true);
    Script.mouseUnread = false;
    *x = Input.mouseX;
    *y = Input.mouseY;
    *buttons = Input.buttons | Input.pressedSinceRead;
    Input.pressedSinceRead = 0;
    if (wheel != nullptr)
        *wheel = Input.wheel;
    Input.wheel = 0;
}

void WarpMouse(int x, int y)
{
    Input.mouseX = x;
    Input.mouseY = y;
    ClampMouse();
    Input.pointerInside = true;
    if (WindowOpen() && Screen.width > 0 && Window.dest.w > 0)
    {
        double scaleX = static_cast<double>(Window.dest.w) / Screen.width;
        double scaleY = static_cast<double>(Window.dest.h) / Screen.height;
        int wx = static_cast<int>((Window.dest.x + (Input.mouseX + 0.5) * scaleX) / Window.outputPerWindow);
        int wy = static_cast<int>((Window.dest.y + (Input.mouseY + 0.5) * scaleY) / Window.outputPerWindow);
        Sdl->WarpMouseInWindow(Window.window, wx, wy);
    }
}

void SetMouseLimits(int x1, int y1, int x2, int y2)
{
    Input.limitX1 = std::min(x1, x2);
    Input.limitY1 = std::min(y1, y2);
    Input.limitX2 = std::max(x1, x2);
    Input.limitY2 = std::max(y1, y2);
    ClampMouse();
}

void ShowSystemCursor(bool shown)
{
    if (WindowOpen())
        Sdl->ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SoundSpeaker(const char *kind, int frequency, int milliseconds)
{
    if (HeadlessRequested())
    {
        const char *logName = std::getenv("ZEM_SOUND_LOG");
        if (logName != nullptr && *logName != '\0')
        {
            FILE *log = std::fopen(logName, "a");
            if (log != nullptr)
            {
                std::fprintf(log, "%s %d Hz %d ms\n", kind, frequency, milliseconds);
                std::fclose(log);
            }
        }
        return;
    }
    if (OpenSpeaker())
        Speaker.frequency.store(frequency);
    PlatformDelay(milliseconds);
    Speaker.frequency.store(0);
}

void PlatformDelay(int milliseconds)
{
    if (milliseconds <= 0 || HeadlessRequested())
        return;
    PresentScreen(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace
{
// What the script and the tests added to the clock.
int64_t ClockAdvance = 0;
}  // namespace

int64_t PlatformClock()
{
    int64_t real = 0;
    if (!HeadlessRequested())
        real = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count();
    return real + ClockAdvance;
}

void AdvancePlatformClock(int64_t milliseconds)
{
    ClockAdvance += milliseconds;
}

void WaitForInput(int milliseconds)
{
    // With a script the wait takes no time; the next poll may take a snap.
    Script.programWaits = Script.active && Input.keys.empty();
    if (!WindowOpen() || Script.active || InterruptPending || !Input.keys.empty())
        return;
    if (Window.presented != Screen.pixels || Window.presentedPalette != Screen.paletteVersion)
        PresentScreen(true);
    Sdl->WaitEventTimeout(nullptr, milliseconds);
}

void CatchInterrupts(bool on)
{
    if (on == CatchingInterrupts)
        return;
    if (on)
    {
        struct sigaction action = {};
        action.sa_handler = NoteInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &InterruptBefore);
    }
    else
    {
        sigaction(SIGINT, &InterruptBefore, nullptr);
        InterruptPending = 0;
    }
    CatchingInterrupts = on;
}
