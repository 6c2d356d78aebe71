#include "geometry/PointLineParser.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ScopedProcessLocale.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bit for bit, so that -0 differs from 0; any NaN equals any NaN, since the
// reader drops NaN lines whatever their payload.
bool SameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Printable(const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            shown += escape;
        }
    }
    return "\"" + shown + "\"";
}

struct Expected {
    const char* piece;
    int count;
    std::vector<double> values;
};

void ExpectParsedAs(int (*parse)(const char*, double*), const Expected& expected) {
    double values[kMaxPointLineValues];
    ASSERT_EQ(parse(expected.piece, values), expected.count);
    for (int i = 0; i < expected.count; ++i) {
        EXPECT_TRUE(SameDouble(values[i], expected.values[i]))
            << "value " << i << ": " << values[i] << " instead of " << expected.values[i];
    }
}

}  // namespace

TEST(PointLineParser, CountsLeadingNumbersAndConvertsThem) {
    const std::vector<Expected> cases = {
        {"1 2 3", 3, {1, 2, 3}},
        {"", 0, {}},
        {" \t\r\n", 0, {}},
        {" \t\v\f\r1\t2\r3\n", 3, {1, 2, 3}},
        {"-1.5e2 +2.25 .5 7. -.25 1E+2", 6, {-150, 2.25, 0.5, 7, -0.25, 100}},
        {"0.1 0.2 0.3 -0", 4, {0.1, 0.2, 0.3, -0.0}},
        {"3.14159265358979323846264338327950288 2.2250738585072011e-308",
         2,
         {3.141592653589793, 2.2250738585072011e-308}},
        {"1 2 3 4 5 6 7 8 9 10", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        // Each way a decimal is converted: exactly from a short mantissa and a
        // small power of ten, or correctly rounded from a long one.
        {"9007199254740992 9007199254740993 1e22 1e23 4.9e-324 -0.0e5 0e99999999999",
         7,
         {9007199254740992.0, 9007199254740993.0, 1e22, 1e23, 4.9e-324, -0.0, 0.0}},
        {"123456789012345678901234567890 0.0000000000000000000000000000012345 "
         "1.7976931348623157e308 2.2250738585072014e-308",
         4,
         {123456789012345678901234567890.0, 0.0000000000000000000000000000012345,
          1.7976931348623157e308, 2.2250738585072014e-308}},
        {"1 2 x 4", 2, {1, 2}},
        {"1,5 2 3", 1, {1}},
        {"text 1 2 3", 0, {}},
        {"1 2 3\xc2\xa0 4", 3, {1, 2, 3}},
        // Numbers end where the number syntax does, not at white space.
        {"1.2.3 4", 3, {1.2, 0.3, 4}},
        {"1-2 3", 3, {1, -2, 3}},
        {"0x1.8p1 -0X10 3", 3, {3, -16, 3}},
        {"inf -Infinity nan 4", 4, {kInf, -kInf, kNaN, 4}},
        {"1e400 -1e400 1e-400", 3, {kInf, -kInf, 0}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(Printable(c.piece));
        ExpectParsedAs(ParsePointLine, c);
        ExpectParsedAs(ParsePointLineWithSscanf, c);
    }
}

TEST(PointLineParser, IgnoresACommaDecimalProcessLocale) {
    ScopedProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsSet()) << "scripts/setup.sh makes the de_DE.UTF-8 locale";
    // The second and third go through sscanf, which in this locale alone would
    // stop at the '.'.
    const std::vector<Expected> cases = {
        {"1.5 2.5 3.5", 3, {1.5, 2.5, 3.5}},
        {"1.5 0x1.8p1 2.5", 3, {1.5, 3, 2.5}},
        {"1,5 2 3", 1, {1}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(Printable(c.piece));
        ExpectParsedAs(ParsePointLine, c);
        ExpectParsedAs(ParsePointLineWithSscanf, c);
    }
}

namespace {

// The point file's reading done literally: the four forms tried in order with
// sscanf in the "C" locale, the first whose conversions all succeed winning; plus
// one scan with all eight for the raw count of leading numbers.
struct SscanfReading {
    int leadingNumbers;
    double leading[kMaxPointLineValues];
    int formCount;
    double form[kMaxPointLineValues];
};

SscanfReading ReadWithSscanfForms(const char* piece) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(cLocale);
    SscanfReading r{};
    double* v = r.form;
    if (std::sscanf(piece, "%lf %lf %lf %lf %lf %lf %lf %lf", v, v + 1, v + 2, v + 3, v + 4, v + 5,
                    v + 6, v + 7) == 8) {
        r.formCount = 8;
    } else if (std::sscanf(piece, "%lf %lf %lf %lf %lf %lf", v, v + 1, v + 2, v + 3, v + 4,
                           v + 5) == 6) {
        r.formCount = 6;
    } else if (std::sscanf(piece, "%lf %lf %lf %lf", v, v + 1, v + 2, v + 3) == 4) {
        r.formCount = 4;
    } else if (std::sscanf(piece, "%lf %lf %lf", v, v + 1, v + 2) == 3) {
        r.formCount = 3;
    }
    v = r.leading;
    r.leadingNumbers = std::max(0, std::sscanf(piece, "%lf %lf %lf %lf %lf %lf %lf %lf", v, v + 1,
                                               v + 2, v + 3, v + 4, v + 5, v + 6, v + 7));
    uselocale(previous);
    return r;
}

// Checks one parser, and the form the point reader takes from its count,
// against the literal reading; false (with a failure reported) on the first
// difference, so that a broken parser does not flood the log with thousands
// of failures.
bool MatchesSscanf(const char* name, int (*parse)(const char*, double*), const std::string& piece,
                   const SscanfReading& reference) {
    double values[kMaxPointLineValues];
    const int count = parse(piece.c_str(), values);
    bool same = count == reference.leadingNumbers && CountUsedValues(count) == reference.formCount;
    for (int i = 0; same && i < count; ++i) {
        same = SameDouble(values[i], reference.leading[i]);
    }
    for (int i = 0; same && i < reference.formCount; ++i) {
        same = SameDouble(values[i], reference.form[i]);
    }
    if (!same) {
        ADD_FAILURE() << name << " differs from sscanf on " << Printable(piece) << ": count "
                      << count << ", sscanf " << reference.leadingNumbers << " (form "
                      << reference.formCount << ")";
    }
    return same;
}

bool BothMatchSscanf(const std::string& piece) {
    const SscanfReading reference = ReadWithSscanfForms(piece.c_str());
    return MatchesSscanf("ParsePointLine", ParsePointLine, piece, reference) &&
           MatchesSscanf("ParsePointLineWithSscanf", ParsePointLineWithSscanf, piece, reference);
}

class PieceGenerator {
  public:
    explicit PieceGenerator(unsigned seed) : random(seed) {}

    // Tokens of every kind the number syntax has, glued or separated by any
    // white space, up to twelve of them.
    std::string MixedPiece() {
        std::string piece;
        const int tokens = Below(13);
        for (int i = 0; i < tokens; ++i) {
            const int kind = Below(10);
            if (kind < 6) {
                piece += Decimal();
            } else if (kind == 6) {
                piece += HexFloat();
            } else {
                piece += Pick(kOddFragments);
            }
            piece += Below(10) == 0 ? "" : Pick(kSeparators);
        }
        return piece.substr(0, 511);
    }

    // A realistic line of the eight-number form with a few bytes changed,
    // inserted or deleted: near misses of the common case.
    std::string MutatedLine() {
        std::string line;
        for (int i = 0; i < 8; ++i) {
            line += std::to_string(Below(2000) - 1000) + "." + std::to_string(Below(1000000)) + " ";
        }
        const int mutations = 1 + Below(3);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(line.size())));
            const char c = kMutationBytes[Below(sizeof kMutationBytes - 1)];
            switch (Below(3)) {
                case 0:
                    line[at] = c;
                    break;
                case 1:
                    line.insert(at, 1, c);
                    break;
                default:
                    line.erase(at, 1);
                    break;
            }
        }
        return line;
    }

  private:
    static constexpr const char* kOddFragments[] = {
        "e",        "E",
        "e+",       "e-",
        "x",        "X",
        "0x",       "0X",
        "p",        "P",
        "p+",       "i",
        "in",       "inf",
        "INF",      "infin",
        "nan",      "NaN",
        "nan(",     "nan()",
        "nan(12)",  ")",
        "a",        "y",
        "t",        "f",
        "n",        ".",
        "-",        "+",
        "..",       "--",
        "+-",       "\xc2",
        "\xa0",     "\xff",
        ",",        ";",
        "#",        "1e",
        "1ex",      "0e",
        "1.e",      "0x.p",
        "-.e1",     "0xp1",
        "00x1",     "infinity",
        "-nan",     "0x1p-",
        "1e+x",     "1ee",
        ".5.",      "0.",
        "1e999",    "1e-99999999999999999999",
        "4.9e-324", "2.4703282292062327e-324",
    };
    static constexpr const char* kSeparators[] = {" ",  "  ", "\t",   "\n",  "\v",
                                                  "\f", "\r", "\r\n", " \t "};
    static constexpr char kMutationBytes[] = "0123456789.+-eExXpPinfaty \t\v,\x80";

    int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    template <typename T, std::size_t N>
    T Pick(const T (&choices)[N]) {
        return choices[Below(N)];
    }

    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) {
            digits.push_back(static_cast<char>('0' + Below(10)));
        }
        return digits;
    }

    // [sign] digits [. digits] [e [sign] digits], each part sometimes empty,
    // sometimes very long, exponents up to far beyond the range of a double.
    std::string Decimal() {
        std::string text = Pick(kSigns);
        // Around 19 digits and around 10^22 the conversion changes method.
        const int extraDigits = Pick({0, 0, 0, 0, 0, 0, 12, 40});
        text += Digits(Below(8) + extraDigits);
        if (Below(2) == 0) {
            text += '.';
            text += Digits(Below(8) + extraDigits);
        }
        if (Below(4) == 0) {
            text += Below(2) == 0 ? "e" : "E";
            text += Pick(kSigns);
            switch (Below(4)) {
                case 0:
                    text += Digits(1 + Below(25));
                    break;
                case 1:
                    text += std::to_string(15 + Below(12));
                    break;
                default:
                    text += Digits(Below(4));
                    break;
            }
        }
        return text;
    }

    std::string HexFloat() {
        static constexpr char kHex[] = "0123456789abcdefABCDEF";
        std::string text = std::string(Pick(kSigns)) + (Below(2) == 0 ? "0x" : "0X");
        const int digits = Below(16);
        for (int i = 0; i < digits; ++i) {
            text.push_back(kHex[Below(sizeof kHex - 1)]);
            if (Below(8) == 0) {
                text.push_back('.');
            }
        }
        if (Below(2) == 0) {
            text += Below(2) == 0 ? "p" : "P";
            text += Pick(kSigns);
            text += Digits(Below(5));
        }
        return text;
    }

    static constexpr const char* kSigns[] = {"", "", "", "-", "+"};
    std::mt19937 random;
};

}  // namespace

// Every string of up to four characters from the alphabet of the number syntax,
// as a first and as a later number: the corners of sscanf's scanning ("1e",
// "1ex", "0x", "-.", "infx", ...) whatever glibc makes of them.
TEST(PointLineParser, EqualsSscanfOnEveryShortString) {
    const std::string alphabet = "01.eE-+xpin \t";
    std::vector<std::string> strings = {""};
    for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
        const std::size_t end = strings.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                strings.push_back(strings[i] + c);
            }
        }
        begin = end;
    }
    for (const std::string& s : strings) {
        if (!BothMatchSscanf(s + " 2 3") || !BothMatchSscanf("1 " + s + " 3 4 5 6 7 8")) {
            return;
        }
    }
}

TEST(PointLineParser, EqualsSscanfOnRandomPieces) {
    PieceGenerator generator(0x7052);
    for (int i = 0; i < 100000; ++i) {
        if (!BothMatchSscanf(generator.MixedPiece()) || !BothMatchSscanf(generator.MutatedLine())) {
            return;
        }
    }
}
