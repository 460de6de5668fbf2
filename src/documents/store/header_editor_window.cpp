#include "documents/store/header_editor_window.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "platform/placeholder.h"

namespace qo {

TFormMfat1* FormMfat1 = nullptr;
bool DocModificabileOk = true;
bool DocModificatoOk = false;
bool ModificaSbloccataOk = false;
RecArchivio* ArchivioIntestatario = nullptr;
QString RuoloIntestatario;

namespace {

// What the window's additional-data grid holds: the questions and answers shown last. The
// save empties the header's and takes them back from the window.
struct DatiAggiuntiviMostrati {
  bool mostrati = false;
  DomandeDoc domande{};
  DomandeDoc risposte{};
};
DatiAggiuntiviMostrati DatiMostrati;

DatiAggiuntiviMostrati& Mostrati() {
  return DatiMostrati;
}

}  // namespace

void AzzeraStatoTestataAzienda() {
  DocModificabileOk = true;
  DocModificatoOk = false;
  ModificaSbloccataOk = false;
  ArchivioIntestatario = nullptr;
  RuoloIntestatario.clear();
  DatiMostrati = {};
}

void AzzeraStatoFinestraTestata() {
  delete FormMfat1;
  FormMfat1 = nullptr;
}

TFormMfat1::TFormMfat1(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormMfat1");
  setObjectName(QStringLiteral("FormMfat1"));
  setWindowTitle(QStringLiteral("Dati testata documento"));
}

// The header editor's controls are not built: the document goes on to its rows.
void ApriTestataDocumento(int& passo) {
  QO_NON_ANCORA_COSTRUITO("ApriTestataDocumento");
  passo += 2;
  CalcolaDocModificabile();
}

// Without the controls only the additional data are kept, as the window's grid keeps them.
void MostraTestata(bool mantieniDestinazione) {
  QO_NON_ANCORA_COSTRUITO("MostraTestata");
  Mostrati() = {true, TestataDocAttiva.REC.DOMANDE3, TestataDocAttiva.REC.RISPOSTE3};
}

void RegistraTestata(bool segnalaAnno) {
  QO_NON_ANCORA_COSTRUITO("RegistraTestata");
  if (!Mostrati().mostrati) return;
  TestataDocAttiva.REC.DOMANDE3 = Mostrati().domande;
  TestataDocAttiva.REC.RISPOSTE3 = Mostrati().risposte;
}

// The rule on the header's own state, in place of the window's state boxes.
void CalcolaDocModificabile() {
  QO_NON_ANCORA_COSTRUITO("CalcolaDocModificabile");
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (ModificaTrasferiti == 0 || ModificaSbloccataOk) {
    DocModificabileOk = true;
    return;
  }
  const bool bloccato =
      (TipoDocAttivo == TipoDocFattura && (t.StampatoDoc3 & 8) != 0) || t.TpBloccaTot == 1;
  const bool trasferito = TipoDocInInsieme(TipiDocDdt) && t.TrasfIncass;
  DocModificabileOk = t.ScaricatoMag == 0 && !bloccato && !trasferito;
}

QString ComponiDescrizioneDoc() {
  QO_NON_ANCORA_COSTRUITO("ComponiDescrizioneDoc");
  return QString();
}

void EtichetteSpeseTestata() {
  QO_NON_ANCORA_COSTRUITO("EtichetteSpeseTestata");
}

// The box is ticked whenever it is shown.
bool AggiornaImpegnatoSpuntato() {
  QO_NON_ANCORA_COSTRUITO("AggiornaImpegnatoSpuntato");
  return GestioneImpegnatoAttiva();
}

void AvvisaDatiAggiuntiviMancanti() {
  QO_NON_ANCORA_COSTRUITO("AvvisaDatiAggiuntiviMancanti");
}

void AzzeraMemoriaTestata() {
  QO_NON_ANCORA_COSTRUITO("AzzeraMemoriaTestata");
}

}  // namespace qo
