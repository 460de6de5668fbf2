/*
 * Reads one stored movement, hands it to a modal editor window and writes the corrected or emptied
 * row back to the same place in the year's file. The two public entry routines share one template,
 * and the quantita flag travels with each call to choose which of the two files is opened, named
 * in messages and rewritten. Reading checks the raw bytes before they are expanded. The row
 * reaches the window through the global RecPnotaCorrente, so that must be filled before the window
 * prepares its controls.
 */
#include "warehouse/journal/journal_entry_editors.h"

#include "warehouse/journal/journal_entry_editor_windows.h"

#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace qo {

// The marker is the last byte of the record, and the size test comes first so that the fixed
// offsets below stay inside the buffer.
bool RecordPnotaIntegro(const QByteArray& dati) {
  if (dati.size() < DimRecPnotaMag) return false;
  if (dati[DimRecPnotaMag - 1] != 'N') return false;
  // The offsets are not aligned for a double, hence the memcpy. NaN and infinity both count as
  // damage.
  for (int posizione : {12, 20, 28, 36}) {
    double valore;
    std::memcpy(&valore, dati.constData() + posizione, sizeof valore);
    if (!std::isfinite(qFromLittleEndian(valore))) return false;
  }
  float iva;
  std::memcpy(&iva, dati.constData() + 356, sizeof iva);
  return std::isfinite(qFromLittleEndian(iva));
}

// On every result but Letto the caller's riga comes back zeroed, so a failed read cannot leave
// half a record in it.
EsitoLetturaMovimento LeggiMovimentoDaModificare(int indice, int anno, bool quantita,
                                                 REC_PNOT2v& riga) {
  AzzeraRecPnota(riga);
  if (!ApriPnotaMag(anno, true, quantita)) return EsitoLetturaMovimento::NonAperto;
  EsitoLetturaMovimento esito = EsitoLetturaMovimento::Letto;
  const int record = NumeroRecordPnotaMag();
  QByteArray dati;
  // Record 0 is not a movement: with 5 records in the file the valid indexes are 1 to 4.
  if (indice < 1 || indice > record - 1) {
    esito = EsitoLetturaMovimento::Assente;
  } else if (!FilePnotaMag.Leggi(qint64(indice) * DimRecPnotaMag, DimRecPnotaMag, dati)) {
    platform::LeggiRisultatoIO();
    esito = EsitoLetturaMovimento::NonAperto;
  } else if (!RecordPnotaIntegro(dati)) {
    esito = EsitoLetturaMovimento::Danneggiato;
  } else {
    riga = EspandiRecPnota(dati);
  }
  // Every outcome after a successful open passes through here, so a new branch above must not
  // return early and leave the year open.
  ChiudiPnot(anno);
  if (esito != EsitoLetturaMovimento::Letto) AzzeraRecPnota(riga);
  return esito;
}

QString MessaggioLetturaMovimento(EsitoLetturaMovimento esito, int indice, int anno,
                                  bool quantita) {
  const QString archivio = quantita ? QStringLiteral("dei movimenti della Quantità Attuale")
                                    : QStringLiteral("della Prima Nota Magazzino");
  const QString dove = QStringLiteral(" (registrazione N. %1, anno %2)").arg(indice).arg(anno);
  switch (esito) {
    case EsitoLetturaMovimento::Letto:
      return QString();
    case EsitoLetturaMovimento::NonAperto:
      return QStringLiteral("Errore: impossibile leggere l'archivio ") + archivio +
             QStringLiteral(": manca o è in uso da un'altra postazione") + dove +
             QStringLiteral(". Nessuna modifica è stata fatta.");
    case EsitoLetturaMovimento::Assente:
      return QStringLiteral("Errore: la registrazione non esiste nell'archivio ") + archivio +
             dove + QStringLiteral(".");
    case EsitoLetturaMovimento::Danneggiato:
      return QStringLiteral("Errore: la registrazione dell'archivio ") + archivio +
             QStringLiteral(" è danneggiata") + dove +
             QStringLiteral(". Non può essere modificata.");
  }
  return QString();
}

namespace {

// The row written at the index of the year, only when the file is there: the self-contained
// rewrite would create a missing file for writing, and an index beyond it writes nothing.
bool RiscriviMovimentoEsistente(REC_PNOT2v& riga, int indice, int anno, bool quantita) {
  riga.NumPN = indice;
  riga.PNA = static_cast<uint16_t>(anno);
  if (indice < 1 || !platform::EsisteFile(NomeFilePnotaMag(anno, quantita))) return false;
  return RiscriviRecPnotaMag(riga, quantita);
}

}  // namespace

bool SalvaMovimentoModificato(REC_PNOT2v riga, int indice, int anno, bool quantita) {
  return RiscriviMovimentoEsistente(riga, indice, anno, quantita);
}

// Goes through the same rewrite as a save, so the record is overwritten in place and later
// movements keep their indexes.
bool CancellaMovimentoModificato(int indice, int anno, bool quantita) {
  REC_PNOT2v vuota;
  return RiscriviMovimentoEsistente(vuota, indice, anno, quantita);
}

// Only one leading star is removed, so "**x" is shown as "*x"; a text without a star comes back
// whole.
QString DescrizioneMovimentoQtaMostrata(const QString& descrizione) {
  if (descrizione.startsWith(QLatin1Char('*'))) return descrizione.mid(1, 100);
  return descrizione;
}

QString DescrizioneMovimentoQtaSalvata(const QString& testo) {
  return QStringLiteral("*") + testo;
}

namespace {

// The window class and quantita must agree, as the two callers below pair them: the flag picks the
// file that is read, the class the window that edits it.
template <class Finestra>
bool ApriEditorMovimento(int indice, int anno, bool quantita) {
  if (!ControllaAccesso(12, true, true)) return false;
  REC_PNOT2v riga;
  const EsitoLetturaMovimento esito = LeggiMovimentoDaModificare(indice, anno, quantita, riga);
  if (esito != EsitoLetturaMovimento::Letto) {
    MostraErrore(MessaggioLetturaMovimento(esito, indice, anno, quantita));
    return false;
  }
  // Prepara fills the controls from this global, so the copy has to come before it.
  RecPnotaCorrente = riga;
  Finestra finestra;
  finestra.Prepara(indice, anno);
  platform::MostraModale(finestra);
  return finestra.Modificato();
}

}  // namespace

bool ModificaRecPnotaMag(int indice, int anno) {
  return ApriEditorMovimento<TFormPnMmod>(indice, anno, false);
}

bool ModificaMovimentoQta(int indice, int anno) {
  return ApriEditorMovimento<TFormPnMqmd>(indice, anno, true);
}

}  // namespace qo
