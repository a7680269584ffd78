/*
 * Encodes mono float samples as an Ogg Vorbis file. Samples pass in chunks through the Vorbis
 * analysis into packets, the Ogg stream groups packets into pages, and each finished page is
 * written out. The three header packets must go in before any audio, and a zero-length chunk ends
 * the stream.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>

namespace {

// A page's header and body are separate memory blocks and must be written in this order.
void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool OggWriter::write(const std::string& path, const std::vector<float>& samples, unsigned serial,
                      float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        std::fprintf(stderr, "assetgen: the Vorbis encoder refused its settings for %s\n", path.c_str());
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the headers out even on a part-filled page, so that audio starts on a fresh
    // one, as the format requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);

    const size_t chunk = 1024;
    size_t pos = 0;
    bool done = false;
    while (!done) {
        // For 2500 samples, n is 1024, 1024, 452 and then 0.
        size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // Zero tells the encoder that the input is over, so it releases its remaining blocks
            // and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[pos + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(out, page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Ends the loop even when no end-of-stream page has appeared, after writing whatever is
        // still held back.
        if (n == 0 && !done) {
            while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);
            done = true;
        }
    }
    // Teardown runs in reverse order of setup, because the encoder state refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Stream errors stick, so a page write that failed earlier gives false here.
    return static_cast<bool>(out);
}
