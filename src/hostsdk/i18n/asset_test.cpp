/*
 * Exercises the asset lookup against the built-in catalogue and against a hand-made table holding
 * a good gzip entry, one with a damaged checksum, one cut short and one not compressed at all,
 * checking each error message word for word.
 */
#include "hostsdk/i18n/asset.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <vector>

namespace hostsdk::i18n {
namespace {

// Compresses `text` into one gzip member, with 32 bytes of slack beyond deflateBound; a single
// Z_FINISH call must end the stream.
std::vector<unsigned char> GzipOf(const std::string& text) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> out(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // total_out trims the vector to the bytes actually written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

TEST(AssetTest, BuiltInCatalogueIsFoundWithEitherSeparator) {
    // The forward path must hold a known English message id.
    auto forward = Asset("i18n/resources/en_US.all.json");
    ASSERT_TRUE(forward.ok()) << forward.error().message;
    EXPECT_NE(forward->find("\"Please enter value.\""), std::string::npos);

    auto backward = Asset("i18n\\resources\\en_US.all.json");
    ASSERT_TRUE(backward.ok()) << backward.error().message;
    // The backslash form reaches the same entry and must give identical text.
    EXPECT_EQ(*backward, *forward);
}

TEST(AssetTest, UnknownPathIsNotFound) {
    auto missing = Asset("i18n\\resources\\xx_XX.all.json");
    ASSERT_FALSE(missing.ok());
    // The message shows the path after normalisation.
    EXPECT_EQ(missing.error().message, "Asset i18n/resources/xx_XX.all.json not found");
}

TEST(AssetTest, EntriesThatDoNotDecompressReportTheCause) {
    const auto good = GzipOf("[]");
    std::vector<unsigned char> corrupt = good;
    corrupt[corrupt.size() - 6] ^= 0xff;  // inside the CRC-32 trailer
    // Cutting the member in half loses the end of the deflate data, so inflate runs out of input.
    const std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    // Two bytes without the gzip magic.
    const unsigned char plain[] = {'[', ']'};
    const EmbeddedAsset table[] = {
        {"ok.json", good.data(), good.size()},
        {"bad/crc.json", corrupt.data(), corrupt.size()},
        {"short.json", truncated.data(), truncated.size()},
        {"plain\t.json", plain, sizeof plain},
    };

    auto ok = ReadAsset(table, "ok.json");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok, "[]");

    // Lookup with a backslash still finds "bad/crc.json".
    EXPECT_EQ(ReadAsset(table, "bad\\crc.json").error().message,
              "Asset bad/crc.json can't read by error: Read \"bad/crc.json\": gzip: invalid checksum");
    EXPECT_EQ(ReadAsset(table, "short.json").error().message,
              "Asset short.json can't read by error: Read \"short.json\": unexpected EOF");
    EXPECT_EQ(ReadAsset(table, "plain\t.json").error().message,
              "Asset plain\t.json can't read by error: Read \"plain\\t.json\": gzip: invalid header");
    // HasAsset normalises the path as ReadAsset does.
    EXPECT_TRUE(HasAsset(table, "bad\\crc.json"));
    EXPECT_FALSE(HasAsset(table, "none.json"));
}

}  // namespace
}  // namespace hostsdk::i18n
