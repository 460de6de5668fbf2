/*
 * Holds the replaceable routines through which the contracts code reaches the current document,
 * with defaults that work on a private header.
 */
#include "office/contracts/contract_services.h"

#include "documents/store/document_records.h"

namespace qo {

namespace {

Rec_TestFatt2v& TestataContrattoPropria() {
  static Rec_TestFatt2v testata;
  return testata;
}

ServiziSuperioriContratti ServiziContrattiPredefiniti() {
  ServiziSuperioriContratti s;
  s.ConContestoContratto = [](const std::function<void()>& corpo) { corpo(); };
  s.AzzeraTestataDocumento = [] { TestataContrattoPropria() = Rec_TestFatt2v{}; };
  s.TestataDocumento = []() -> Rec_TestFatt2v& { return TestataContrattoPropria(); };
  return s;
}

}  // namespace

ServiziSuperioriContratti& ServiziContratti() {
  static ServiziSuperioriContratti servizi = ServiziContrattiPredefiniti();
  return servizi;
}

void AzzeraServiziContratti() {
  // Assigns into the same static object, so references already taken from ServiziContratti stay
  // valid and see the defaults.
  ServiziContratti() = ServiziContrattiPredefiniti();
  TestataContrattoPropria() = Rec_TestFatt2v{};
}

}  // namespace qo
