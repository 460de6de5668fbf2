#pragma once

// The compact form of an element text (element_text.h) written straight from the text blocks
// of a record of the record file, for the loads of whole registries.

#include <cstddef>
#include <cstdint>

namespace qo {

// Bytes past a record text's last byte that CompattaTestoBlocchi may read (and ignore).
inline constexpr std::size_t MargineBlocchi = 128;

// Writes at uscita the form TestoCompatto::Compatta writes of the n text bytes held in blocks
// from blocchi: the text's byte i is at blocchi[i + i / byteBlocco], each block of byteBlocco
// bytes (64 at least) followed by the next one's length byte. Only the last block the text
// reaches may be partly filled. testo is working room for n + TestoCompatto::MargineTesto
// bytes; uscita has room for TestoCompatto::ByteMassimi(n) + TestoCompatto::MargineUscita.
// The number of bytes of the form.
std::size_t CompattaTestoBlocchi(const char* blocchi, std::size_t n, std::size_t byteBlocco,
                                 char* testo, std::uint8_t* uscita);

}  // namespace qo
