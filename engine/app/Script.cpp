/*
 * Reads a play script into a list of ScriptAction without running any of it. Load fetches the file
 * and hands its text to Parse, which takes one action per line, built-in verbs first and then
 * those registered in ScriptVerbs. The first bad line ends the parse with "FILE:LINE: reason", so
 * a caller gets the whole script or nothing. Registered verbs must be in place before parsing.
 */
#include "engine/app/Script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/ScriptVerbs.h"

namespace engine {

namespace {

// stof stops at the first character it can't use, so "1.5s" uses 3 of 4 characters and is refused.
// It also reads "inf" and "nan", which isfinite turns away, and throws on text without a number or
// out of range.
bool Number(const std::string& token, float* out) {
    try {
        size_t used = 0;
        const float v = std::stof(token, &used);
        if (used != token.size() || !std::isfinite(v)) return false;
        *out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<std::vector<ScriptAction>> Script::Parse(const std::string& text, const std::string& fileName,
                                                       std::string* error) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& reason) {
        if (error) *error = fileName + ":" + std::to_string(lineNo) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment anywhere on the line, so neither a key name nor a path can contain
        // one. Lines left blank are skipped but still counted, which keeps the reported numbers
        // true.
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> t;
        for (std::string w; words >> w;) t.push_back(w);
        if (t.empty()) continue;
        ScriptAction a;
        a.line = lineNo;
        const std::string& verb = t[0];
        // Needs exactly count numbers after the verb; extra words fail too. The array n holds
        // five, the most a verb asks for here (drag).
        auto numbers = [&](size_t count, float* out) {
            if (t.size() != count + 1) return false;
            for (size_t i = 0; i < count; ++i) {
                if (!Number(t[i + 1], &out[i])) return false;
            }
            return true;
        };
        float n[5] = {};
        if (verb == "wait") {
            if (!numbers(1, n) || n[0] < 0) return fail("wait needs SECONDS (0 or more)");
            a.kind = ScriptAction::Kind::Wait;
            a.seconds = n[0];
        } else if (verb == "tap") {
            if (!numbers(2, n)) return fail("tap needs X Y");
            a.kind = ScriptAction::Kind::Tap;
            a.from = {n[0], n[1]};
        } else if (verb == "drag") {
            if (!numbers(5, n) || n[4] < 0) return fail("drag needs X1 Y1 X2 Y2 SECONDS");
            a.kind = ScriptAction::Kind::Drag;
            a.from = {n[0], n[1]};
            a.to = {n[2], n[3]};
            a.seconds = n[4];
        } else if (verb == "key") {
            if (t.size() < 2) return fail("key needs NAME");
            a.kind = ScriptAction::Kind::Key;
            // Takes the rest of the line, so a key name may contain spaces. The search starts
            // behind the verb: for "key e", a search from the start would find the e inside "key".
            a.text = raw.substr(raw.find(t[1], raw.find(verb) + verb.size()));
            while (!a.text.empty() && std::isspace(static_cast<unsigned char>(a.text.back())))
                a.text.pop_back();
        } else if (verb == "screenshot") {
            if (t.size() != 2) return fail("screenshot needs one PATH.png");
            const std::string& p = t[1];
            // At least five characters, so a bare ".png" without a name is refused.
            if (p.size() < 5 || p.substr(p.size() - 4) != ".png")
                return fail("screenshot PATH must end in .png");
            a.kind = ScriptAction::Kind::Screenshot;
            a.text = p;
        } else if (verb == "quit") {
            if (t.size() != 1) return fail("quit takes nothing");
            // Parsing goes on after quit, so a bad line further down still fails the script.
            a.kind = ScriptAction::Kind::Quit;
        } else if (const ScriptVerb* v = ScriptVerbs::Find(verb)) {
            a.kind = ScriptAction::Kind::Verb;
            a.text = verb;
            a.args.assign(t.begin() + 1, t.end());
            if (a.args.size() < v->minArgs || a.args.size() > v->maxArgs) return fail("usage: " + v->usage);
            // The check is optional and runs after the argument count has passed; an empty string
            // from it means the arguments are good.
            if (v->check) {
                if (std::string problem = v->check(a.args); !problem.empty()) return fail(problem);
            }
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        actions.push_back(a);
    }
    // A script with no actions gives an empty list, not nullopt.
    return actions;
}

std::optional<std::vector<ScriptAction>> Script::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

}  // namespace engine
