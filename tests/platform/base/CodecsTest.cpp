/*
 * Holds the codecs to fixed bytes, to round trips and to the refusal of damaged input, mostly with
 * DecodeError. UTF-8 and URL decoding are the exceptions, as they put up with malformed input.
 * Formats that mark their own end are also cut at each possible length by a shared helper.
 */
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Crypto.h"
#include "platform/base/Json.h"
#include "platform/base/Url.h"
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

// Reads two digits and skips one separator, whatever it is: "04 7f" gives two bytes.
Bytes hex(std::string_view digits)
{
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 3)
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return bytes;
}

// Tries all lengths from zero to one byte short of the whole. The format must show where it ends:
// the JSON number 12 would not do, as its prefix 1 is valid too.
template <class Decode>
void expectEveryPrefixRefused(const Bytes& bytes, Decode decode)
{
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(decode(bytes.substr(0, size)), DecodeError) << size;
}

TEST(Json, RoundTripsKindsOrderAndEscapes)
{
    // Written just as `stringify` writes it: 1 and 1.0 stay apart, "z" stays before "a", and the
    // control character keeps its escape.
    const std::string text = R"({"z":[1,1.0,-0.1,1e+300,true,null],"a":"Ελλάς \"\\\n\u0001","":{}})";
    EXPECT_EQ(json::stringify(json::parse(text)), text);
    // The two surrogates join into one moon, while the lone one at the end becomes the replacement
    // character.
    EXPECT_EQ(json::parse(R"( "\ud83c\udf19\/\ud83c" )"), "🌙/\uFFFD");
    expectEveryPrefixRefused(text, json::parse);
}

TEST(Json, RefusesMalformedInput)
{
    // 1e999 is beyond the range of a double. The 100000 brackets must meet a limit on nesting
    // before they exhaust the stack.
    for (const std::string& text : std::vector<std::string>{"[1,]", "01", "1.", "{a:1}", "1 2", "1e999", R"("\x")",
                                                            R"("\u12")", "\"\n\"", std::string(100000, '[')})
        EXPECT_THROW(json::parse(text), DecodeError) << text.substr(0, 10);
}

// Integers have 29 bits, 7 to a byte with the high bit for "more follows", so 128 is 81 00. From
// 268435456 on they no longer fit and are written as doubles. The second "a" is a reference, 00,
// to the first; the empty string takes no place in that table.
TEST(Amf3, MatchesHandAssembledBytes)
{
    for (const auto& [text, bytes] : std::vector<std::pair<const char*, const char*>>{
             {"127", "04 7f"},
             {"128", "04 81 00"},
             {"16384", "04 81 80 00"},
             {"2097152", "04 80 c0 80 00"},
             {"268435455", "04 bf ff ff ff"},
             {"-1", "04 ff ff ff ff"},
             {"-268435456", "04 c0 80 80 00"},
             {"268435456", "05 41 b0 00 00 00 00 00 00"},
             {R"(["a", "", "a", null, true])", "09 0b 01 06 03 61 06 01 06 00 01 03"},
             {R"({"a": {"a": 1}})", "0a 0b 01 03 61 0a 01 00 04 01 01 01"},
         }) {
        EXPECT_EQ(amf3::encode(json::parse(text)), hex(bytes)) << text;
        EXPECT_EQ(amf3::decode(hex(bytes)), json::parse(text)) << text;
        expectEveryPrefixRefused(hex(bytes), [](ByteView prefix) { amf3::decode(prefix); });
    }
}

TEST(Amf3, ReadsSealedObjectsAndAssociativeArrays)
{
    // The second object refers back to the class description of the first and brings just its
    // value. The class name P is dropped.
    EXPECT_EQ(amf3::decode(hex("09 05 01 0a 13 03 50 03 78 04 01 0a 01 04 02")), json::parse(R"([{"x":1},{"x":2}])"));
    // An array with both named and numbered items becomes an object, with the index as a key.
    EXPECT_EQ(amf3::decode(hex("09 03 03 6b 03 01 04 07")), json::parse(R"({"k": true, "0": 7})"));
}

TEST(Amf3, KeepsSharingAndTakesCyclesOnlyOnRequest)
{
    const Value shared = Value::list({1});
    Value root = Value::object({{"a", shared}, {"b", shared}});
    root.set("self", root);
    const Bytes bytes = amf3::encode(root);
    // Both `root` and its copy contain themselves, so each is unlinked when done with, `root` only
    // after it has been encoded.
    root.unlink();

    EXPECT_THROW(amf3::decode(bytes), DecodeError);
    Value copy = amf3::decode(bytes, amf3::Cycles::allow);
    EXPECT_EQ(copy["a"].identity(), copy["b"].identity());
    EXPECT_EQ(copy["self"].identity(), copy.identity());
    copy.unlink();
}

TEST(Amf3, RefusesWhatReferencesBlowUp)
{
    // Each list holds the one before twice, by reference: few bytes, but 2^60 leaves when
    // followed.
    Value doubling = 1;
    for (int level = 0; level < 60; ++level)
        doubling = Value::list({doubling, doubling});
    EXPECT_THROW(amf3::decode(amf3::encode(doubling)), DecodeError);

    // Each list wraps the one before, so following the references leads 200 levels down although
    // the bytes themselves hardly nest.
    Value chain = Value::list({1});
    for (int level = 0; level < 200; ++level)
        chain.push(Value::list({chain[level]}));
    EXPECT_THROW(amf3::decode(amf3::encode(chain)), DecodeError);

    // The array claims 268435455 items with two bytes left to read.
    EXPECT_THROW(amf3::decode(hex("09 ff ff ff ff 01 01")), DecodeError);
}

TEST(Compression, RoundTripsAndRefusesDamageAndBombs)
{
    const Bytes content(200000, 'x');
    const Bytes deflated = zlib::deflate(content);
    EXPECT_EQ(zlib::inflate(deflated), content);
    EXPECT_THROW(zlib::inflate(deflated, 100000), DecodeError);
    expectEveryPrefixRefused(deflated, [](ByteView prefix) { zlib::inflate(prefix); });

    const zip::Entries entries{{"a/b.txt", content}, {"empty", ""}};
    const Bytes archive = zip::pack(entries);
    EXPECT_EQ(zip::unpack(archive), entries);
    EXPECT_TRUE(zip::unpack(zip::pack({})).empty());
    EXPECT_THROW(zip::unpack(archive, 100000), DecodeError);
    expectEveryPrefixRefused(archive, [](ByteView prefix) { zip::unpack(prefix); });

    // Packed without compression, so byte 1000 lies in the content of a/b.txt and the checksum has
    // to catch the change.
    Bytes flipped = zip::pack(entries, false);
    flipped[1000] = 'y';
    EXPECT_THROW(zip::unpack(flipped), DecodeError);
}

TEST(Compression, AnEntryStoredAsItIsIsFoundInPlaceAndTheRestCanBeLeftOut)
{
    Bytes picture(10000, '\0');
    // The second term shifts the pattern by one every 256 bytes, so that no block equals the one
    // before: byte 0 is 0, byte 256 is 1.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>(i * 31 + i / 256);
    const zip::Entries entries{{"a.txt", "first"}, {"picture", picture}, {"z.txt", "last"}};
    const Bytes archive = zip::pack(entries, false);

    const ByteView found = zip::stored(archive, "picture");
    EXPECT_EQ(found, picture);
    // The view points into the archive itself, which must therefore outlive it.
    EXPECT_GE(found.data(), archive.data());
    EXPECT_LE(found.data() + found.size(), archive.data() + archive.size());
    // A compressed entry has no plain bytes to point at, so it gives the same empty view as a
    // missing one.
    EXPECT_TRUE(zip::stored(zip::pack(entries), "picture").empty());
    EXPECT_TRUE(zip::stored(archive, "missing").empty());

    const std::array<std::string_view, 2> only{"z.txt", "missing"};
    EXPECT_EQ(zip::unpack(archive, MAX_UNPACKED_SIZE, only), (zip::Entries{{"z.txt", "last"}}));
}

TEST(Crypto, AgreesWithThePublishedVectors)
{
    const auto message = "what do ya want for nothing?";
    EXPECT_EQ(crypto::toHex(crypto::md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::toHex(crypto::hmacMd5("Jefe", message)), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(crypto::toHex(crypto::hmacSha256("Jefe", message)),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(crypto::toBase64("foob"), "Zm9vYg==");
    EXPECT_EQ(crypto::toBase64("\xfb\xff\xbe\x80\x01\x7f"), "+/++gAF/");
    EXPECT_EQ(crypto::fromBase64("Zm9v\nYg=="), "foob");
    // A foreign character, an incomplete group, and data after the padding.
    for (const auto broken : {"Zm9v!", "Zm9vY", "Zg==Zg=="})
        EXPECT_THROW(crypto::fromBase64(broken), DecodeError) << broken;
}

TEST(Utf8, SurvivesEveryPlaneAndMalformedBytes)
{
    EXPECT_EQ(utf8::toUtf16("aΩ€🌙"), u"aΩ€🌙");
    EXPECT_EQ(utf8::fromUtf16(u"aΩ€🌙"), "aΩ€🌙");
    // The limit counts characters, not bytes: these three take six.
    EXPECT_EQ(utf8::truncate("aΩ€🌙", 3), "aΩ€");
    // A stray continuation byte, an overlong zero, a cut sequence, a surrogate and a value above
    // U+10FFFF. Each gives one replacement character as a whole, not one per byte.
    for (const auto broken : {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(utf8::decode(broken), U"\uFFFD");
}

TEST(Url, FormsCarryAnyBytes)
{
    const url::Form form{{"data", "a+b=c&d/é %"}, {"empty", ""}};
    EXPECT_EQ(url::decodeForm(url::encodeForm(form)), form);
    EXPECT_EQ(url::decode("a+%41%zz%4"), "a A%zz%4");
}

} // namespace
} // namespace lunaveil
