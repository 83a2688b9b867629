#include "telex.h"

#include <QSet>
#include <array>

using namespace Qt::StringLiterals;

namespace telex {
namespace {

// Every vowel with its tones, in the order none, huyền (f), sắc (s), hỏi (r), ngã (x),
// nặng (j); lower case first, then the same twelve in upper case.
const std::array<QString, 24> vowelRows = {
    u"aàáảãạ"_s, u"ăằắẳẵặ"_s, u"âầấẩẫậ"_s, u"eèéẻẽẹ"_s, u"êềếểễệ"_s, u"iìíỉĩị"_s,
    u"oòóỏõọ"_s, u"ôồốổỗộ"_s, u"ơờớởỡợ"_s, u"uùúủũụ"_s, u"ưừứửữự"_s, u"yỳýỷỹỵ"_s,
    u"AÀÁẢÃẠ"_s, u"ĂẰẮẲẴẶ"_s, u"ÂẦẤẨẪẬ"_s, u"EÈÉẺẼẸ"_s, u"ÊỀẾỂỄỆ"_s, u"IÌÍỈĨỊ"_s,
    u"OÒÓỎÕỌ"_s, u"ÔỒỐỔỖỘ"_s, u"ƠỜỚỞỠỢ"_s, u"UÙÚỦŨỤ"_s, u"ƯỪỨỬỮỰ"_s, u"YỲÝỶỸỴ"_s};

const QString toneKeys = QStringLiteral("fsrxj"); // tone 1 to 5
constexpr int sac = 2;
constexpr int nang = 5;

const QSet<QString> initials = {{},      u"b"_s,  u"c"_s,   u"ch"_s, u"d"_s,  u"đ"_s,  u"g"_s,
                                u"gh"_s, u"gi"_s, u"h"_s,   u"k"_s,  u"kh"_s, u"l"_s,  u"m"_s,
                                u"n"_s,  u"ng"_s, u"ngh"_s, u"nh"_s, u"p"_s,  u"ph"_s, u"qu"_s,
                                u"r"_s,  u"s"_s,  u"t"_s,   u"th"_s, u"tr"_s, u"v"_s,  u"x"_s};
// The vowel groups of a syllable, and uo, which is on its way to ươ.
const QSet<QString> nuclei = {u"a"_s,   u"ă"_s,   u"â"_s,   u"e"_s,   u"ê"_s,   u"i"_s,   u"o"_s,
                              u"ô"_s,   u"ơ"_s,   u"u"_s,   u"ư"_s,   u"y"_s,   u"ai"_s,  u"ao"_s,
                              u"au"_s,  u"ay"_s,  u"âu"_s,  u"ây"_s,  u"eo"_s,  u"êu"_s,  u"ia"_s,
                              u"iê"_s,  u"iu"_s,  u"oa"_s,  u"oă"_s,  u"oe"_s,  u"oi"_s,  u"oo"_s,
                              u"ôi"_s,  u"ơi"_s,  u"ua"_s,  u"uâ"_s,  u"uê"_s,  u"ui"_s,  u"uo"_s,
                              u"uô"_s,  u"uơ"_s,  u"uy"_s,  u"ưa"_s,  u"ưi"_s,  u"ươ"_s,  u"ưu"_s,
                              u"yê"_s,  u"iêu"_s, u"yêu"_s, u"oai"_s, u"oay"_s, u"oeo"_s, u"uây"_s,
                              u"uôi"_s, u"uya"_s, u"uyê"_s, u"uyu"_s, u"ươi"_s, u"ươu"_s};
const QSet<QString> finals = {{},      u"c"_s,  u"ch"_s, u"m"_s, u"n"_s,
                              u"ng"_s, u"nh"_s, u"p"_s,  u"t"_s};

struct Vowel {
    int row = -1;
    int tone = 0;
};

Vowel vowelOf(QChar c) {
    for (int row = 0; row < int(vowelRows.size()); ++row)
        if (const int tone = int(vowelRows[row].indexOf(c)); tone >= 0)
            return {row, tone};
    return {};
}

bool isVowel(QChar c) {
    return vowelOf(c).row >= 0;
}

QChar withTone(QChar c, int tone) {
    const Vowel v = vowelOf(c);
    return v.row < 0 ? c : vowelRows[v.row][tone];
}

// c turned into the letter `lower` (given in lower case), keeping c's case and tone.
QChar turned(QChar c, QChar lower) {
    const QChar letter = c.isUpper() ? lower.toUpper() : lower;
    return withTone(letter, vowelOf(c).tone);
}

struct Syllable {
    QString initial, nucleus, final;
    qsizetype nucleusAt = 0;
    bool valid = false;
};

// lower: a word in lower case without tones.
Syllable parse(const QString& lower) {
    Syllable s;
    qsizetype i = 0;
    while (i < lower.size() && !isVowel(lower[i]))
        ++i;
    // In qu and gi the u or i belongs to the consonant when another vowel follows (quá,
    // già), not otherwise (gì).
    const QString head = lower.left(i);
    if (i + 1 < lower.size() && isVowel(lower[i + 1]) &&
        ((head == u"q" && lower[i] == u'u') || (head == u"g" && lower[i] == u'i')))
        ++i;
    qsizetype j = i;
    while (j < lower.size() && isVowel(lower[j]))
        ++j;
    s.initial = lower.left(i);
    s.nucleus = lower.mid(i, j - i);
    s.final = lower.mid(j);
    s.nucleusAt = i;
    s.valid =
        initials.contains(s.initial) && nuclei.contains(s.nucleus) && finals.contains(s.final);
    return s;
}

bool validWord(const QString& bare) {
    return parse(bare.toLower()).valid;
}

// Where the tone goes, modern style: on the vowel with a mark (the last one: ươ takes it on
// ơ); else the middle of three; of two, the second when a consonant ends the syllable or the
// pair is oa, oe or uy (hoà, khoẻ, thuý, as the app's own texts write them), else the first.
qsizetype toneIndex(const Syllable& s) {
    static const QString marked = u"ăâêôơư"_s;
    const QString& n = s.nucleus;
    for (qsizetype k = n.size() - 1; k >= 0; --k)
        if (marked.contains(n[k]))
            return s.nucleusAt + k;
    if (n.size() == 3)
        return s.nucleusAt + 1;
    if (n.size() == 2) {
        const bool second = !s.final.isEmpty() || n == u"oa" || n == u"oe" || n == u"uy";
        return s.nucleusAt + (second ? 1 : 0);
    }
    return s.nucleusAt;
}

// After c, ch, p and t only sắc and nặng are Vietnamese.
bool toneFits(const Syllable& s, int tone) {
    static const QSet<QString> stops = {u"c"_s, u"ch"_s, u"p"_s, u"t"_s};
    return !stops.contains(s.final) || tone == 0 || tone == sac || tone == nang;
}

// A word split into its letters without tones and its one tone.
struct Word {
    QString bare;
    int tone = 0;
    qsizetype toneAt = -1;
    bool ok = true; // one tone at most
};

Word split(const QString& word) {
    Word w;
    w.bare = word;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const int tone = vowelOf(word[i]).tone;
        if (tone == 0)
            continue;
        w.ok = w.ok && w.tone == 0;
        w.tone = tone;
        w.toneAt = i;
        w.bare[i] = withTone(word[i], 0);
    }
    return w;
}

// The word with its tone on the right vowel, or where it was when the word is no syllable.
QString render(QString bare, int tone, qsizetype toneAt) {
    if (tone == 0)
        return bare;
    const Syllable s = parse(bare.toLower());
    const qsizetype at = s.valid ? toneIndex(s) : toneAt;
    if (at >= 0 && at < bare.size())
        bare[at] = withTone(bare[at], tone);
    return bare;
}

// The last position in the vowel group holding one of the letters.
qsizetype lastOf(const QString& lower, const Syllable& s, const QString& letters) {
    for (qsizetype k = s.nucleusAt + s.nucleus.size() - 1; k >= s.nucleusAt; --k)
        if (letters.contains(lower[k]))
            return k;
    return -1;
}

QString withLetter(QString bare, qsizetype at, QChar lower) {
    bare[at] = turned(bare[at], lower);
    return bare;
}

// aa â, ee ê, oo ô; typed once more, the mark goes and the key stays.
QString hat(const Word& w, const Syllable& s, QChar key, const QString& literal) {
    const QString lower = w.bare.toLower();
    const QChar plain = key.toLower();
    const QChar marked = plain == u'a' ? u'â' : plain == u'e' ? u'ê' : u'ô';
    if (const qsizetype at = lastOf(lower, s, QString(marked)); at >= 0)
        return render(withLetter(w.bare, at, plain) + key, w.tone, w.toneAt);
    const QString from = plain == u'a' ? u"aă"_s : plain == u'o' ? u"oơ"_s : u"e"_s;
    if (const qsizetype at = lastOf(lower, s, from); at >= 0) {
        const QString changed = withLetter(w.bare, at, marked);
        if (validWord(changed))
            return render(changed, w.tone, w.toneAt);
    }
    return literal;
}

// aw ă, ow ơ, uw ư, uow ươ, and w alone ư; typed once more, the mark goes and w stays.
QString horn(const Word& w, const Syllable& s, QChar key, const QString& keysBefore,
             const QString& literal) {
    const QString lower = w.bare.toLower();
    if (const qsizetype at = lower.indexOf(u"ươ"_s, s.nucleusAt); at >= 0)
        return render(withLetter(withLetter(w.bare, at, u'u'), at + 1, u'o') + key, w.tone,
                      w.toneAt);
    for (const QString& pair : {u"uo"_s, u"ưo"_s, u"uơ"_s}) {
        if (const qsizetype at = lower.indexOf(pair, s.nucleusAt); at >= 0) {
            const QString changed = withLetter(withLetter(w.bare, at, u'ư'), at + 1, u'ơ');
            if (validWord(changed))
                return render(changed, w.tone, w.toneAt);
        }
    }
    if (const qsizetype at = lastOf(lower, s, u"ăơư"_s); at >= 0) {
        QString undone = w.bare;
        if (lower[at] == u'ư' && !keysBefore.contains(u'u', Qt::CaseInsensitive))
            undone.remove(at, 1); // it was a w alone
        else
            undone[at] = turned(undone[at], lower[at] == u'ă'   ? u'a'
                                            : lower[at] == u'ơ' ? u'o'
                                                                : u'u');
        return render(undone + key, w.tone, w.toneAt);
    }
    const std::pair<QString, QChar> singles[] = {{u"aâ"_s, u'ă'}, {u"oô"_s, u'ơ'}, {u"u"_s, u'ư'}};
    for (const auto& [from, to] : singles) {
        if (const qsizetype at = lastOf(lower, s, from); at >= 0) {
            const QString changed = withLetter(w.bare, at, to);
            if (validWord(changed))
                return render(changed, w.tone, w.toneAt);
        }
    }
    if (s.nucleus.isEmpty() && s.final.isEmpty() && initials.contains(lower))
        return w.bare + (key.isUpper() ? u'Ư' : u'ư');
    return literal;
}

// dd đ, also after the vowels (dad đa); ddd dd.
QString stroke(const Word& w, const Syllable& s, QChar key, const QString& literal) {
    if (s.initial == u"d")
        return render(withLetter(w.bare, 0, u'đ'), w.tone, w.toneAt);
    if (s.initial == u"đ")
        return render(withLetter(w.bare, 0, u'd') + key, w.tone, w.toneAt);
    return literal;
}

} // namespace

QString type(const QString& word, QChar key, const QString& keysBefore) {
    const Word w = split(word);
    // A letter with its own tone (chosen on a long press) or a word with two tones: as is.
    if (!key.isLetter() || vowelOf(key).tone != 0 || !w.ok)
        return word + key;
    const QString literal = render(w.bare + key, w.tone, w.toneAt);
    const Syllable s = parse(w.bare.toLower());
    const QChar k = key.toLower();
    if (const int tone = int(toneKeys.indexOf(k)) + 1; tone > 0) {
        if (!s.valid)
            return literal;
        if (tone == w.tone)
            return w.bare + key; // doubled: the tone goes, the key stays
        return toneFits(s, tone) ? render(w.bare, tone, w.toneAt) : literal;
    }
    if (k == u'z')
        return s.valid && w.tone != 0 ? w.bare : literal;
    if (k == u'a' || k == u'e' || k == u'o')
        return hat(w, s, key, literal);
    if (k == u'w')
        return horn(w, s, key, keysBefore, literal);
    if (k == u'd')
        return stroke(w, s, key, literal);
    return literal;
}

QString compose(const QString& keys) {
    QString done;
    QString word;
    QString wordKeys;
    for (const QChar key : keys) {
        if (!key.isLetter()) {
            done += word + key;
            word.clear();
            wordKeys.clear();
            continue;
        }
        word = type(word, key, wordKeys);
        wordKeys += key;
    }
    return done + word;
}

bool composes(int inputMethodHints) {
    constexpr int asTyped = Qt::ImhLatinOnly | Qt::ImhEmailCharactersOnly |
                            Qt::ImhUrlCharactersOnly | Qt::ImhSensitiveData | Qt::ImhHiddenText |
                            Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly |
                            Qt::ImhDialableCharactersOnly;
    return (inputMethodHints & asTyped) == 0;
}

} // namespace telex
