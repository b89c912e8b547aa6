/*
 * Encodes 16-bit PCM into a complete Ogg Vorbis stream in memory. Three header packets are written
 * first. Samples then pass in chunks through libvorbis analysis, which yields blocks, then
 * packets, which the Ogg stream state gathers into pages appended to one byte vector. An empty
 * chunk marks the end of the input and drains what the libraries still hold.
 */
#include "tools/common/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <stdexcept>

namespace tools {

namespace {
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& interleaved, int channels, int sampleRate,
                                     float quality, int serial) {
  if (channels < 1 || channels > 8 || sampleRate <= 0) throw std::invalid_argument("bad audio format");
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "gorevane-tools");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  // Flushing here ends the header pages, so audio starts on a fresh page as Vorbis requires.
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) AppendPage(out, og);

  // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames.
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 10000 frames go in as 4096, 4096 and 1808; the fourth pass gets n == 0. Empty input reaches
    // that on its first pass.
    const size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // Splits the interleaved samples into one plane per channel, scaled so -32768 becomes -1.0
      // and 32767 stays just below 1.0.
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = interleaved[(pos + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          AppendPage(out, og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0) {
      // Flush whatever is left once the end of stream has been signalled.
      while (ogg_stream_flush(&os, &og) != 0) {
        AppendPage(out, og);
        if (ogg_page_eos(&og)) eos = true;
      }
      eos = true;
    }
  }
  // Reverse order of setup: vb refers to vd, and vd to vi, so vi is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace tools
