/*
 * Reads the editor steps of a script, plays them on an open level and checks what the script
 * expects of the editor. Reading and playing are apart: ReadEditStep settles the shape of the
 * arguments, and PlayEditStep then takes them out of the JSON, so it must be given only steps that
 * were read without an error. What depends on the level, such as whether a named object exists,
 * shows only in play. The steps share one EditSession, whose selection place, select, duplicate
 * and delete change and move, rotate and scale act on. Errors travel as sentences, and nullopt
 * means success.
 */
#include "app/edit/edit_steps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/text_digest.h"
#include "engine/platform/data_path.h"

namespace app {

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// The words IsEditStep accepts after "edit_". A verb added here also needs a branch in
// ReadEditStep, which otherwise calls it unknown, and one in PlayEditStep, which otherwise does
// nothing and reports success.
const std::vector<std::string>& Verbs() {
  static const std::vector<std::string> verbs = {"open", "place",     "select", "move",  "rotate", "scale", "duplicate",
                                                 "delete", "set",     "undo",   "redo",  "prove",  "save",  "play"};
  return verbs;
}

// Exactly two finite numbers. The types are tested before the values are read, since get throws on
// a JSON value of another type.
bool IsPoint(const Json& v) {
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
         std::isfinite(v[0].get<double>()) && std::isfinite(v[1].get<double>());
}

// Expects what IsPoint has passed and checks nothing itself.
ink::Vec2 Point(const Json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// A relative path is in the data folder, so a script writes nowhere else unless told.
std::string InDataFolder(const std::string& file) {
  return std::filesystem::path(file).is_absolute() ? file : ink::Platform::DataFile(file);
}

}  // namespace

// rfind from position 0 can match only at the start, which makes it a prefix test. It comes first
// because substr(5) throws on a key of fewer than five characters.
bool IsEditStep(const std::string& key) {
  return key.rfind("edit_", 0) == 0 && std::find(Verbs().begin(), Verbs().end(), key.substr(5)) != Verbs().end();
}

// The key must have passed IsEditStep, as its first five characters are dropped unseen. `step` is
// filled before the checks and so holds the arguments even when an error comes back; the caller
// has to go by the result.
std::optional<std::string> ReadEditStep(const std::string& key, const Json& a, EditStep& step) {
  step.verb = key.substr(5);
  step.args = a;
  const std::string& v = step.verb;
  const std::string name = "\"" + key + "\"";
  // Refuses a key outside the list, so a misspelled option is reported instead of ignored. With an
  // empty list only {} passes. Missing keys are left to the branches below.
  auto onlyKeys = [&](std::initializer_list<const char*> keys) -> std::optional<std::string> {
    if (!a.is_object()) return name + " takes an object";
    for (const auto& item : a.items()) {
      const std::string& k = item.key();  // a plain name: clang 14 lets no lambda capture a binding
      if (std::none_of(keys.begin(), keys.end(), [&](const char* w) { return k == w; }))
        return "unexpected \"" + k + "\" in " + name;
    }
    return std::nullopt;
  };
  if (v == "open") {
    if (auto e = onlyKeys({"level", "file"})) return e;
    if (a.contains("level") && a.contains("file")) return name + " opens a level or a file, not both";
    // The upper bound keeps the index inside the int that PlayEditStep reads. An index written 3.0
    // is refused too, because JSON holds it as a float.
    if (a.contains("level") && !(a["level"].is_number_integer() && a["level"].get<long long>() >= 0 &&
                                 a["level"].get<long long>() < 100000))
      return "\"level\" is a campaign level index of 0 or more";
    if (a.contains("file") && (!a["file"].is_string() || a["file"].get<std::string>().empty()))
      return "\"file\" names a template file";
    return std::nullopt;
  }
  if (v == "place") {
    if (auto e = onlyKeys({"object", "at"})) return e;
    if (!a.contains("object") || !a["object"].is_string()) return name + " names an \"object\" of the palette";
    if (!a.contains("at") || !IsPoint(a["at"])) return name + " places at a point \"at\": [x, y]";
    return std::nullopt;
  }
  if (v == "select") {
    // An empty list passes as well, and clears the selection when played.
    if (a.is_array() && std::all_of(a.begin(), a.end(), [](const Json& n) { return n.is_string(); })) return std::nullopt;
    // The corners may come in any order, as play sorts each coordinate.
    if (a.is_object() && a.size() == 1 && a.contains("box") && a["box"].is_array() && a["box"].size() == 2 &&
        IsPoint(a["box"][0]) && IsPoint(a["box"][1]))
      return std::nullopt;
    return name + " is a list of object names or {\"box\": [[x1, y1], [x2, y2]]}";
  }
  if (v == "move") return IsPoint(a) ? std::nullopt : std::optional<std::string>(name + " is a shift [dx, dy]");
  // Only finiteness is asked here: a scale of 0 passes and goes on to EditDocument::Scale.
  if (v == "rotate" || v == "scale")
    return a.is_number() && std::isfinite(a.get<double>()) ? std::nullopt
                                                           : std::optional<std::string>(name + " is a number");
  if (v == "duplicate" || v == "delete" || v == "play") return onlyKeys({});
  if (v == "undo" || v == "redo") {
    // {} stands for a single step.
    if (a.is_object() && a.empty()) return std::nullopt;
    if (a.is_number_integer() && a.get<long long>() >= 1 && a.get<long long>() <= 1000) return std::nullopt;
    return name + " is {} or a count from 1 to 1000";
  }
  if (v == "set") {
    if (auto e = onlyKeys({"object", "level", "field", "value"})) return e;
    if (!a.contains("value")) return name + " needs a \"value\"";
    // True on both sides means the two forms are mixed, false on both means neither was given.
    // {"level": "LineLenghLimit", "value": 6} gives true and false, and passes.
    if (a.contains("level") == (a.contains("object") || a.contains("field")))
      return name + " sets {\"level\": KEY, \"value\": V} or {\"object\": NAME, \"field\": KEY, \"value\": V}";
    if (a.contains("level") && !a["level"].is_string()) return "\"level\" names a level setting";
    if (a.contains("object") && (!a["object"].is_string() || !a.contains("field") || !a["field"].is_string()))
      return "\"object\" and \"field\" are names";
    return std::nullopt;
  }
  if (v == "prove") {
    if (auto e = onlyKeys({"apply"})) return e;
    if (a.contains("apply") && !a["apply"].is_boolean()) return "\"apply\" is true or false";
    return std::nullopt;
  }
  if (v == "save")
    return a.is_string() && !a.get<std::string>().empty() ? std::nullopt
                                                          : std::optional<std::string>(name + " names the file to write");
  return "unknown editor step " + name;
}

// Checks the kinds of the values, not whether they hold, which CheckEditor does later with
// get<bool> and get<std::string> and so relies on these tests. `e` is left alone on an error.
std::optional<std::string> ReadEditExpectation(const Json& j, EditExpectation& e) {
  if (!j.is_object()) return std::string("\"editor\" is an object of objects, selected, modified, winnable, losable, text_of");
  for (const auto& [k, v] : j.items()) {
    if (k == "objects" && !(v.is_number_integer() || v.is_array())) return std::string("\"objects\" is a count or a list");
    if (k == "selected" && !v.is_array()) return std::string("\"selected\" is a list of names");
    if ((k == "modified" || k == "winnable" || k == "losable") && !v.is_boolean()) return "\"" + k + "\" is true or false";
    if (k == "text_of" && !v.is_string()) return std::string("\"text_of\" names a file whose text the level's must be");
    if (k != "objects" && k != "selected" && k != "modified" && k != "winnable" && k != "losable" && k != "text_of")
      return "unknown editor expectation \"" + k + "\"";
  }
  e.want = j;
  return std::nullopt;
}

// Runs one step that ReadEditStep has accepted. A branch either returns through `fail` or leaves
// the document's refusal in `error`, which becomes the failure at the end.
EditOutcome PlayEditStep(EditSession& s, const EditStep& step,
                         const std::function<void(const std::string&, const std::string&)>& playLevel) {
  EditOutcome out;
  const Json& a = step.args;
  const std::string& v = step.verb;
  // Returns a copy of `out`, so details already put there travel with the failure: a proof whose
  // applying is refused is still reported.
  auto fail = [&](std::string why) {
    out.failed = std::move(why);
    return out;
  };
  if (v == "open") {
    std::string error;
    std::optional<EditDocument> doc;
    if (a.contains("level"))
      doc = EditDocument::OpenLevel(a["level"].get<int>(), error);
    else if (a.contains("file"))
      doc = EditDocument::OpenFile(InDataFolder(a["file"].get<std::string>()), error);
    else
      doc = EditDocument::Blank();
    // A file that is no level leaves the editor as it was.
    if (!doc) return fail(error);
    s.doc = std::move(doc);
    // Selection and proof belong to the level that was open before.
    s.selection.clear();
    s.proof.reset();
    return out;
  }
  // Comes after the open branch, the one step that works without a level. Below this line s.doc
  // can be dereferenced.
  if (!s.doc) return fail("no level is open in the editor: open one with edit_open");
  EditDocument& doc = *s.doc;
  std::optional<std::string> error;
  if (v == "place") {
    std::string placed;
    error = doc.Place(a["object"].get<std::string>(), Point(a["at"]), &placed);
    if (!error) s.selection = {placed};
  } else if (v == "select") {
    // Gathered aside, so that an unknown name in the list leaves the old selection whole.
    std::vector<std::string> chosen;
    if (a.is_array()) {
      for (const Json& n : a) {
        if (!doc.Entry(n.get<std::string>())) return fail("there is no object \"" + n.get<std::string>() + "\" to select");
        chosen.push_back(n.get<std::string>());
      }
    } else {
      const ink::Vec2 p = Point(a["box"][0]), q = Point(a["box"][1]);
      for (const std::string& o : doc.Objects()) {
        // An object counts by its position, not its extent, and the edges of the box are inside.
        const ink::Vec2 at = doc.PositionOf(o);
        if (at.x >= std::min(p.x, q.x) && at.x <= std::max(p.x, q.x) && at.y >= std::min(p.y, q.y) &&
            at.y <= std::max(p.y, q.y))
          chosen.push_back(o);
      }
    }
    s.selection = chosen;
  } else if (v == "move") {
    error = doc.Move(s.selection, Point(a));
  } else if (v == "rotate") {
    error = doc.Rotate(s.selection, a.get<float>());
  } else if (v == "scale") {
    error = doc.Scale(s.selection, a.get<float>());
  } else if (v == "duplicate") {
    std::vector<std::string> copies;
    error = doc.Duplicate(s.selection, &copies);
    if (!error) s.selection = copies;
  } else if (v == "delete") {
    error = doc.Delete(s.selection);
    if (!error) s.selection.clear();
  } else if (v == "set") {
    // The script's arguments are plain json and the document takes ordered_json; writing the value
    // out and parsing it again turns one into the other.
    const Ordered value = Ordered::parse(a["value"].dump());
    // The empty object name stands for the level itself.
    error = a.contains("level") ? doc.Set("", a["level"].get<std::string>(), value)
                                : doc.Set(a["object"].get<std::string>(), a["field"].get<std::string>(), value);
  } else if (v == "undo" || v == "redo") {
    const int count = a.is_number() ? a.get<int>() : 1;
    // What was undone before a failure stays undone: a count of 5 with three edits in the history
    // undoes three and then fails.
    for (int i = 0; i < count; ++i)
      if (!(v == "undo" ? doc.Undo() : doc.Redo())) return fail("nothing left to " + v);
    // What no longer exists is no longer selected.
    std::erase_if(s.selection, [&](const std::string& o) { return !doc.Entry(o); });
  } else if (v == "prove") {
    // Kept in a local until it is known to have no error, so a proof that could not run leaves the
    // last one in place. The JSON is made before the move empties the local.
    LevelReport proof = ProveLevel(doc);
    if (!proof.error.empty()) return fail(proof.error);
    out.details["proof"] = ProofJson(proof);
    s.proof = std::move(proof);
    // Asking to apply an unwinnable proof is no failure. There is no winning stroke to take, and
    // the step succeeds without an edit.
    if (a.value("apply", false) && s.proof->winnable) error = doc.ApplyProof(s.proof->win, s.proof->ink);
  } else if (v == "save") {
    // Save gets a stroke only where the last proof found one, and null otherwise. The pointers
    // look into s.proof, which does not change during the call.
    const LevelReport* p = s.proof ? &*s.proof : nullptr;
    error = doc.Save(InDataFolder(a.get<std::string>()), p && p->winnable ? &p->win : nullptr,
                     p && p->losable ? &p->lose : nullptr);
  } else if (v == "play") {
    if (auto why = doc.Check()) return fail("the level cannot be played: " + *why);
    playLevel(doc.PlayName(), doc.Text());
  }
  if (error) return fail(*error);
  return out;
}

// The quiet flag is put back to what it was, not simply switched off, so a caller that was quiet
// already stays quiet. Whatever `control` runs during the proof falls into the quiet stretch too.
LevelReport ProveLevel(const EditDocument& doc, const VerifyControl& control) {
  const bool wasQuiet = ink::Log::Quiet();
  ink::Log::SetQuiet(true);
  LevelReport report =
      VerifyLevel(VerifyTarget::File(doc.PlayName(), doc.Text()), {}, control);
  ink::Log::SetQuiet(wasQuiet);
  return report;
}

Json ProofJson(const LevelReport& proof) {
  Json j = ReportToJson(proof);
  j.erase("seconds");  // the same level proves the same way, however long it takes
  return j;
}

Json EditorState(const EditSession& s) {
  if (!s.doc) return nullptr;
  return Json{{"objects", s.doc->Objects().size()},
              {"selected", s.selection},
              {"modified", s.doc->Modified()},
              {"undo", s.doc->CanUndo()},
              {"redo", s.doc->CanRedo()},
              {"digest", ink::TextDigest(s.doc->Text())}};
}

// Tests only the keys the script wrote. Mismatches are gathered and joined with "; ", so one run
// tells them together.
std::optional<std::string> CheckEditor(const EditSession& s, const EditExpectation& e) {
  if (!s.doc) return std::string("no level is open in the editor");
  std::vector<std::string> wrong;
  const Json& w = e.want;
  const auto objects = s.doc->Objects();
  if (w.contains("objects")) {
    // A number is compared with the count, a list with the names in their order: if the level
    // lists Dog and then Hive, 2 holds and ["Hive", "Dog"] does not.
    const Json have = w["objects"].is_array() ? Json(objects) : Json(objects.size());
    if (have != w["objects"]) wrong.push_back("the objects are " + Json(objects).dump() + ", not " + w["objects"].dump());
  }
  if (w.contains("selected") && Json(s.selection) != w["selected"])
    wrong.push_back("the selection is " + Json(s.selection).dump() + ", not " + w["selected"].dump());
  if (w.contains("modified") && s.doc->Modified() != w["modified"].get<bool>())
    wrong.push_back(std::string("the level is ") + (s.doc->Modified() ? "modified" : "unmodified"));
  for (const char* k : {"winnable", "losable"})
    if (w.contains(k)) {
      // Without a proof both count as false, so expecting false holds before anything was proven.
      const bool have = s.proof && (std::string(k) == "winnable" ? s.proof->winnable : s.proof->losable);
      if (have != w[k].get<bool>()) wrong.push_back(std::string("the proof says ") + k + " is " + (have ? "true" : "false"));
    }
  if (w.contains("text_of")) {
    std::string text;
    const std::string file = InDataFolder(w["text_of"].get<std::string>());
    if (!ink::Resources::ReadFile(file, text)) wrong.push_back(file + " cannot be read");
    else if (text != s.doc->Text()) wrong.push_back("the level's text differs from " + file + "'s");
  }
  if (wrong.empty()) return std::nullopt;
  std::string why;
  for (const auto& x : wrong) why += (why.empty() ? "" : "; ") + x;
  return why;
}

}  // namespace app
