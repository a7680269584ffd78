#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// An OpenGL ES 2 context without a window or display server (Mesa's surfaceless EGL platform)
// drawing into a framebuffer object of a chosen size, read back pixel by pixel.
class HeadlessGlesContext {
public:
    HeadlessGlesContext() = default;
    ~HeadlessGlesContext() { close(); }
    HeadlessGlesContext(const HeadlessGlesContext&) = delete;
    HeadlessGlesContext& operator=(const HeadlessGlesContext&) = delete;

    // Makes the context current with a framebuffer of the given size; false with the reason in
    // error() when no context can be made.
    bool open(int width, int height) {
        _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
        if (!eglInitialize(_display, nullptr, nullptr)) return fail("eglInitialize failed");
        keepDriversLoaded();
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI(EGL_OPENGL_ES_API) failed");
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        eglChooseConfig(_display, configAttributes, &config, 1, &configs);
        // The surfaceless platform may offer no configs; a context without one is enough here.
        if (configs == 0) config = EGL_NO_CONFIG_KHR;
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
        if (_context == EGL_NO_CONTEXT) return fail("eglCreateContext for OpenGL ES 2 failed");
        if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context))
            return fail("eglMakeCurrent without a surface failed");
        return resize(width, height);
    }

    // A new framebuffer of another size (RGBA, cleared to transparent black).
    bool resize(int width, int height) {
        deleteFramebuffer();
        _width = width;
        _height = height;
        glGenTextures(1, &_colorTexture);
        glBindTexture(GL_TEXTURE_2D, _colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return fail("the framebuffer object is incomplete");
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    void close() {
        if (_display == EGL_NO_DISPLAY) return;
        if (_context != EGL_NO_CONTEXT) {
            deleteFramebuffer();
            eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(_display, _context);
            _context = EGL_NO_CONTEXT;
        }
        eglTerminate(_display);
        _display = EGL_NO_DISPLAY;
    }

    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Every pixel, bottom row first (GL's order).
    std::vector<eng::Color4B> readPixels() const {
        std::vector<eng::Color4B> pixels(size_t(_width) * size_t(_height));
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // One pixel, origin bottom left.
    eng::Color4B pixel(int x, int y) const {
        eng::Color4B c;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
        return c;
    }

private:
    // Mesa's drivers keep one-time allocations for the life of the process and are unloaded by
    // eglTerminate; the leak report, made at exit, then cannot name them and their suppressions
    // (tests/lsan.supp) do not apply. Loading them once more keeps them mapped until the end.
    static void keepDriversLoaded() {
        static bool kept = false;
        if (kept) return;
        kept = true;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                std::string name = info->dlpi_name ? info->dlpi_name : "";
                for (const char* driver : {"_dri.so", "libgallium", "libEGL_mesa", "libglapi"})
                    if (name.find(driver) != std::string::npos) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
                return 0;
            },
            nullptr);
    }

    bool fail(const std::string& reason) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", unsigned(eglGetError()));
        _error = reason + " (EGL error " + code + ")";
        close();
        return false;
    }

    void deleteFramebuffer() {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_colorTexture) glDeleteTextures(1, &_colorTexture);
        _framebuffer = 0;
        _colorTexture = 0;
    }

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    GLuint _framebuffer = 0;
    GLuint _colorTexture = 0;
    int _width = 0;
    int _height = 0;
    std::string _error;
};
