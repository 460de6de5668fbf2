#pragma once

// The document header editor, a long-lived window created once at start and kept until the
// end, with the routines through which the document editor drives it: binding the window to
// the current header (MostraTestata, RegistraTestata), showing it (ApriTestataDocumento) and
// the rule that decides whether the document may still be changed (CalcolaDocModificabile).

#include <QDialog>
#include <QString>

namespace qo {

struct RecArchivio;

class TFormMfat1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFormMfat1(QWidget* parent = nullptr);
};

extern TFormMfat1* FormMfat1;
// Frees the window (FormMfat1 back to its start value, null; AzzeraStatoDocumenti calls it).
void AzzeraStatoFinestraTestata();
// The other globals of this file back to their start values: the party's registry (one of the
// company in use), the lock and change flags and the additional data shown. The company change
// calls it through AzzeraStatoDocumentiAzienda, the window staying. A global added to this file
// gets its start value in one of the two.
void AzzeraStatoTestataAzienda();

// The document may be changed (CalcolaDocModificabile) and has unsaved header changes.
extern bool DocModificabileOk;
extern bool DocModificatoOk;
// "Modifica" ticked: a posted or transferred document is unlocked for changes.
extern bool ModificaSbloccataOk;
// The party's registry and role word ("Destinatario" or "Mittente"), set by the document
// editor before the header is shown.
extern RecArchivio* ArchivioIntestatario;
extern QString RuoloIntestatario;

// Shows the header editor modally and adds its exit code to passo: "Salva" +10, "e continua"
// +10 (and PassoRipresa 1), "&Dettaglio" +2, "Fat.&Elettronica" +3, "Stampa..." +30,
// "Annulla" -10.
void ApriTestataDocumento(int& passo);
// Fills the window from the current header (the goods destination kept with the flag).
void MostraTestata(bool mantieniDestinazione);
// Copies the window into the current header (the date into the document year, telling when
// it had to move with segnalaAnno).
void RegistraTestata(bool segnalaAnno);
// Recomputes DocModificabileOk from the type's lock and the document's state.
void CalcolaDocModificabile();
// The number and date text of the document ("12/B del 03/05/2024").
QString ComponiDescrizioneDoc();
// The labels of the header's cost lines.
void EtichetteSpeseTestata();
// "Aggiorna Impegnato" ticked: an order updates the committed quantities when saved.
bool AggiornaImpegnatoSpuntato();
// Warns about additional data in use but unanswered.
void AvvisaDatiAggiuntiviMancanti();
// Clears what the window remembers of the previous document (the texts typed, the last
// article warned for negative stock).
void AzzeraMemoriaTestata();

}  // namespace qo
