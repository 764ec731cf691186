#pragma once
// Ini files: the settings file, the part-definition files and the part-setup files.
//
// Sections open with a line "[name]"; keys are lines "KEY=value". Section and key names compare
// without regard to letter case; names and values are read with the blanks around them trimmed.
// A line starting with ";" is a comment, a line without "=" holds no key, and a value is everything
// after the first "=" (a ";" inside a value belongs to it). Of two sections with one name the first
// counts, and within it the first of two equal keys. Quotes around a value are kept: the files are
// 8-bit text and every byte that is not layout passes through unchanged.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

// The text of one ini file held in memory. A change rewrites or adds single lines and keeps every
// other line (comments, blank lines, line ends, unknown bytes) exactly as it was.
class IniFile {
public:
  IniFile() = default;
  explicit IniFile(std::string_view text);

  // The file at `path`. A file that does not exist reads as an empty one. A file that exists but
  // cannot be read (no regular file, no permission, a link loop, an I/O error) or that is larger
  // than 16 MB fails with error 75, whose text names the file and the reason.
  static IniFile Read(const std::string& path);

  // The value of `key` in `section`, nullopt when the section or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view dflt) const;

  // Sets `key` in `section` to `value`, adding the section at the end and the key at the end of its
  // section when missing. False, and nothing changed, when the names or the value cannot be
  // written so that they read back: an empty name, a line break anywhere, "=" in a key or a key
  // starting with "[" or ";", "]" in a section name.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

  // Replaces the file at `path` by this text: the text goes to a temporary file in the same folder,
  // which then takes the file's place in one rename, so the file is either the old or the new one,
  // never a mixture. An existing file keeps its owner, group and mode; a symbolic link keeps
  // pointing at the file it names. Where the temporary file cannot take the file's place (the
  // folder refuses it, or the file's owner cannot be given to it) the file is written in place.
  // Temporary files that killed saves left beside the file are removed. Fails with error 75
  // naming the file and the reason, and leaves the file as it was, when any step fails, the
  // file is no regular file or has no write permission bit (for root too), or the text is larger
  // than `Read` accepts.
  void Write(const std::string& path) const;

private:
  // The lines of one section, from its header up to the next one. The blank lines after its last
  // other line are kept apart, so that a new key is appended to `lines` and nothing else moves.
  struct Section {
    std::vector<std::string> lines;   // "[name]" first; the lines before the first header have none
    std::vector<std::string> blanks;  // blank lines that end the section
    std::unordered_map<std::string, size_t> keys;  // upper-case key -> its first entry in `lines`
  };

  void Append(std::string line);
  // Where the section stands in sections_; 0 (the lines before the first header) when missing.
  size_t SectionAt(std::string_view section) const;
  std::string WithLineEnd(std::string text) const;

  // The lines before the first header, then each section.
  std::vector<Section> sections_ = std::vector<Section>(1);
  bool endsWithNewline_ = false;
  bool crlf_ = false;  // the first line ends with "\r": new lines end so too
  std::unordered_map<std::string, size_t> sectionIndex_;  // upper-case name -> first section
};

// Keys of numbered entries: the prefix followed by the index as at least two decimal digits
// ("NAME00", "VAL10012"); with two indexes both follow, the outer one first ("VALUE0102").
std::string IniKey(std::string_view prefix, int index);
std::string IniKey(std::string_view prefix, int index, int inner);

// The value of `sKey` in section `sSetting` of the file `sFile`, or `sDefault` when the file, the
// section or the key does not exist or the file cannot be read (an empty value is a value). Values
// of any length read whole.
std::string GetPrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                              const std::string& sDefault);

// Writes `sValue` as the value of `sKey` in section `sSetting` of `sFile`, creating the file, the
// section or the key when missing. False when the file cannot be read or written; it is then as it
// was.
bool SavePrivateSetting(const std::string& sFile, const std::string& sSetting, const std::string& sKey,
                        const std::string& sValue);

}  // namespace rt
