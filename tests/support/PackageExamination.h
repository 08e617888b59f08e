#pragma once
// Reads a setup file as Install.exe reads it: the trailer lookup, the validation and, when the package
// passes, the header, the documents and the install file records with the plain readers. Shared by the
// damaged-package sweep and the package fuzz target.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ss::test {

// Unreadable: shorter than the trailer, which start-up reports as "Stream read error".
enum class Verdict { Unreadable, NoPackage, Damaged, Valid };

// Something that must never happen: an error other than a damage report, a damage report without a
// message, or a package that passed validation but reads outside its own layout.
class ExaminationFault : public std::logic_error {
    using std::logic_error::logic_error;
};

// Raises ExaminationFault; lets nothing else through but what the readers themselves raise unexpectedly.
Verdict ExaminePackage(const std::vector<uint8_t>& file);

} // namespace ss::test
