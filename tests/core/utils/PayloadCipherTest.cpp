#include "core/utils/PayloadCipher.h"

#include "platform/base/Bytes.h"

#include <gtest/gtest.h>

namespace lunaveil {
namespace {

// The expected texts were computed with Python's codecs and base64.
TEST(PayloadCipher, AgreesWithAnOutsideToolInEveryScript)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"coins":12,"ok":true})", "IVpaPh5dKVoDYEUfeBdSc01HKA1cLA=="},
        {R"({"name":"Žofia 日本 🂡"})", "IVpXMBpWeEIbxKwYVTMZGeaWtOadmxPwqaOZGyw="},
    };
    for (const auto& [plain, ciphered] : cases) {
        EXPECT_EQ(PayloadCipher::encode(plain, "Zx9Qw3"), ciphered);
        EXPECT_EQ(PayloadCipher::decode(ciphered, "Zx9Qw3"), plain);
    }
    // A key of more than a machine word is applied in words.
    EXPECT_EQ(PayloadCipher::encode(
                  R"({"greeting":"a long run of plain text","name":"Žofia","after":"and another one of them"})",
                  "Zx9Qw3Lm7Tb2Hc5Nd8R"),
              "IVpeIxJWOARZM0AIagIVIgtWNXoKTD9XXCpNRzgDWyZDQSscTHB2WlcwGlZu"
              "VxXEqQ1UIQIXYkZZNC4dS3NNES0DU3QDXCcXXSsWGD00HRk+ERM4BVI5QE8=");
    EXPECT_THROW(PayloadCipher::decode("/w==", "Zx9Qw3"), DecodeError);
}

// printf %s 'u1{}null' | openssl dgst -sha256 -hmac 00ff00ff
TEST(PayloadCipher, SignsAsOpenSslDoes)
{
    EXPECT_EQ(PayloadCipher::sign("00ff00ff", "u1", "{}"),
              "3a47de28bc89ec9477558ebabde156b9311a84b725ebc76aade4b984ff41a947");
    EXPECT_EQ(PayloadCipher::sign("00ff00ff", "u1", R"({"name":"Žofia"})", "Ab3dEf7h"),
              "52b96148ba37c746d4c869af00a09aacf89ae426e1b38f3e4c9cef0cf70808d9");
}

} // namespace
} // namespace lunaveil
