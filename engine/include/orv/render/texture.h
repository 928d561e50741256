#pragma once
// A texture: a CPU image plus, once a GL renderer has drawn it, a copy on the
// GPU. Without any GL context it is just the image (headless runs and tests).
// Changes to the image mark it dirty; the renderer uploads again before the
// next draw that uses it. Shared as std::shared_ptr<Texture>.
//
// A texture whose pixels came from a file it can read again (set_source_file)
// drops its CPU copy once a renderer has uploaded it; image() reads the file
// again when someone asks for the pixels later (a test, another renderer).
#include <cstdint>
#include <memory>
#include <string>

#include "orv/render/image.h"

namespace orv {

class GLRenderer;
class GpuReleaseQueue;

class Texture {
public:
    enum class Filter { Linear, Nearest };

    explicit Texture(Image image = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(Image image);
    // Null (and one log line from the image loader) when the file is missing or bad.
    static std::shared_ptr<Texture> load(const std::string& path);
    // Like load(), but only the file's header is read now: the pixels are
    // decoded when a renderer first uploads them or someone asks for them,
    // and dropped again once uploaded. A picture that is never drawn costs
    // no memory. Null (and one log line) when the header does not read.
    static std::shared_ptr<Texture> open(const std::string& path);

    int width() const { return external_ ? external_size_[0] : size_[0]; }
    int height() const { return external_ ? external_size_[1] : size_[1]; }
    bool empty() const { return (external_ && gpu_id_ == 0) || width() <= 0 || height() <= 0; }

    // A texture that shows a GL texture owned elsewhere (a 3D view's render
    // target): no image; renderers bind the name as it is and never upload or
    // free it. Empty until set_external() gives it a name.
    static std::shared_ptr<Texture> create_external();
    bool is_external() const { return external_; }
    // The owner calls this whenever its GL texture changes (0: none, draws as empty).
    // `opaque`: the GL texture has no alpha channel (every texel reads alpha 1).
    void set_external(unsigned gl_id, int width, int height, bool opaque = false);
    bool external_opaque() const { return external_ && external_opaque_; }
    // The pixels (read from the source file again when the CPU copy was
    // dropped). The reference holds until the pixels change or a renderer
    // that never had the texture uploads it whole (and drops the copy again).
    const Image& image() const;

    void set_image(Image image);
    // Mutable access to the pixels; the whole image counts as changed.
    Image& edit();
    // Marks a part of the image as changed after writing through edit_region().
    Image& edit_region(int x, int y, int w, int h);

    // The file the image was decoded from: once uploaded, the CPU copy is
    // dropped and read from there again on demand. Editing the pixels or
    // setting another image makes the texture keep its copy again.
    void set_source_file(std::string path);
    const std::string& source_file() const { return source_file_; }
    // True while the pixels live only on the GPU.
    bool cpu_copy_dropped() const { return dropped_; }

    Filter filter() const { return filter_; }
    void set_filter(Filter f);
    bool repeat() const { return repeat_; }
    void set_repeat(bool r);

    // Bumped by every change of the pixels or the sampling settings.
    uint64_t version() const { return version_; }
    // GL texture name; 0 until a GL renderer has uploaded the image.
    unsigned gl_id() const { return gpu_id_; }
    // GL name of the colour table when the GPU copy is one byte a texel
    // (GLRenderer::bind_texture_indexed); 0 while it holds the colours.
    unsigned gl_palette_id() const { return gpu_palette_id_; }

private:
    friend class GLRenderer;
    struct DirtyRegion {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel bounds; empty when x0 >= x1
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    void touch_all();
    void keep_cpu_copy();
    // Called by the renderer after a whole upload.
    void uploaded();

    mutable Image image_;
    int size_[2] = {0, 0};
    std::string source_file_;
    mutable bool dropped_ = false;
    bool external_ = false;
    int external_size_[2] = {0, 0};
    bool external_opaque_ = false;
    Filter filter_ = Filter::Linear;
    bool repeat_ = false;
    uint64_t version_ = 1;
    // What the GPU copy is missing since the last upload.
    DirtyRegion dirty_;
    bool params_dirty_ = true;
    // Size of the GPU copy; a different image size means a fresh allocation.
    int gpu_width_ = 0;
    int gpu_height_ = 0;
    int gpu_channels_ = 0;
    // The renderer that owns gpu_id_ takes it back through this queue when the
    // texture dies first; if that renderer is gone, nothing is released here.
    std::shared_ptr<GpuReleaseQueue> gpu_owner_;
    unsigned gpu_id_ = 0;
    unsigned gpu_palette_id_ = 0;
    // The picture was found to hold too many colours for a palette.
    bool palette_refused_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace orv
