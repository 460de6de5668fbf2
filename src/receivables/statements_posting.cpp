#include "receivables/statements_posting.h"

#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"

#include "cashjournal/registration_numbers.h"
#include "documents/store/document.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"

#include <optional>

namespace qo {

namespace {

const QString DomandaCreaEC = QStringLiteral("Archivio E/C Vuoto, Lo creo");

bool NoteVuote(const QString& note) {
  for (QChar c : note)
    if (c.unicode() >= 33) return false;
  return true;
}

// The node's notes: the reference tag appended (notes cut to leave it room), then shortened
// to 255 characters by the shared rule.
QString NoteConSigla(QString note, const QString& sigla) {
  if (!sigla.isEmpty()) note = note.left(MaxNoteEC - sigla.size()) + sigla;
  return AbbreviaTesto(note, MaxNoteEC);
}

// Marks the nodes that match, saves when any did; the statement is freed in any case.
template <typename Corrisponde>
bool AnnullaMovimenti(RecArchivio* archivio, ELEM* elemento, Corrisponde corrisponde) {
  // The party's statement is read, changed and written back under its named lock, as a
  // posting does: another station's movement saved in between is never written over.
  const QString blocco = NomeBloccoEC(archivio, elemento);
  if (!ChiediBloccoNominato(blocco, EtichettaBloccoEstrattiConto)) return false;
  CaricaIndiceEstrattoConto(archivio, false, false);
  bool segnati = false;
  if (LeggiEstrattoConto(archivio, elemento)) {
    for (NodoEstrConto& n : ListaEstrConto)
      if (corrisponde(n.Mov)) {
        n.Mov.Note.clear();
        segnati = true;
      }
    if (segnati) segnati = SalvaEstrattoConto(archivio, elemento);
  }
  LiberaEstrattoConto();
  SbloccaArchivio(blocco);
  return segnati;
}

}  // namespace

void SpezzaDescrizioneEC(QString& note, QString& descrizione) {
  if (descrizione.size() <= MaxDescrizioneEC) return;
  qsizetype p = descrizione.left(MaxDescrizioneEC + 1).lastIndexOf(QLatin1Char('-')) + 1;
  if (p <= 0) p = MaxDescrizioneEC;
  const QString coda = descrizione.mid(p, 100);
  descrizione = descrizione.left(p);
  if (coda.isEmpty()) return;
  if (coda.size() + 1 + note.size() <= MaxNoteEC)
    note = coda + QLatin1Char(' ') + note;
  else if (MaxNoteEC - note.size() > 9)
    note = AbbreviaTesto(coda, static_cast<int>(254 - note.size())) + QLatin1Char(' ') + note;
}

namespace {

// Reads the element's statement into ListaEstrConto to add a movement to it. A statement that
// exists but cannot be read is never replaced: false (and the list freed). A missing statement
// file may be started (asking first while the archive never had one).
bool LeggiPerInserire(RecArchivio* archivio, ELEM* elemento) {
  bool esisteFile = true;
  if (!LeggiEstrattoConto(archivio, elemento, &esisteFile)) {
    // Only a statement file that does not exist yet may be started from the new movement:
    // a statement that exists but could not be read would be replaced by it.
    if (esisteFile) {
      LiberaEstrattoConto();
      MostraErrore(QStringLiteral("L'Estratto Conto di ") + archivio->NOME_ARCH7 +
                   QStringLiteral(" [") + QString::number(elemento->CodiceInt) +
                   QStringLiteral("] non può essere letto: il movimento non è stato registrato"));
      return false;
    }
    if (!archivio->DAT.CreatoEC_Ok) {
      if (!ConfermaTradotto(DomandaCreaEC + u'?')) {
        ScriviLog(LogEstrattiConto,
                  QStringLiteral("Domanda: [") + DomandaCreaEC + QStringLiteral("]. Risposta No"), 22);
        return false;
      }
      ScriviLog(LogEstrattiConto,
                QStringLiteral("Domanda: [") + DomandaCreaEC + QStringLiteral("]. Risposta Si"), 21);
    }
  }
  return true;
}

// A run of postings keeps the statement of the party it posts to in memory, under the party's
// lock, and writes it when the run moves to another party or ends: the same records in the
// same places as one save per movement would leave.
struct EstrattoInSerie {
  RecArchivio* archivio = nullptr;
  ELEM* elemento = nullptr;
  QString blocco;
  QList<NodoEstrConto> lista;
};
bool SerieECAttiva = false;
std::optional<EstrattoInSerie> EstrattoAperto;
bool SerieECRiuscita = true;

bool ScriviEstrattoAperto(bool scrivi) {
  if (!EstrattoAperto) return true;
  EstrattoInSerie aperto = std::move(*EstrattoAperto);
  EstrattoAperto.reset();
  bool salvato = !scrivi;
  if (scrivi) {
    ListaEstrConto = std::move(aperto.lista);
    salvato = SalvaEstrattoConto(aperto.archivio, aperto.elemento);
    LiberaEstrattoConto();
  }
  SbloccaArchivio(aperto.blocco);
  return scrivi && salvato;
}

}  // namespace

void IniziaSerieEstrattiConto() {
  EstrattoAperto.reset();
  SerieECAttiva = true;
  SerieECRiuscita = true;
}

bool ConcludiSerieEstrattiConto(bool scrivi) {
  SerieECAttiva = false;
  const bool salvato = ScriviEstrattoAperto(scrivi);
  const bool riuscita = SerieECRiuscita && salvato;
  SerieECRiuscita = true;
  return riuscita;
}

void AzzeraStatoSerieEstrattiConto() {
  SerieECAttiva = false;
  EstrattoAperto.reset();
  SerieECRiuscita = true;
}

bool InserisciMovimentoEC(RecArchivio* archivio, ELEM* elemento, const NodoEstrConto& nodo) {
  if (archivio == nullptr || elemento == nullptr) return false;
  if (!LeggiPerInserire(archivio, elemento)) return false;
  ListaEstrConto.prepend(nodo);
  const bool salvato = SalvaEstrattoConto(archivio, elemento);
  LiberaEstrattoConto();
  return salvato;
}

bool AggiornaEstrattoConto(RecArchivio* archivio, ELEM* elemento, int giorno, int mese, int anno,
                           int annoDoc, const QString& note, const QString& descrizione,
                           double dare, double avere, int numero, std::uint8_t bollettario) {
  return AggiornaEstrattoContoConSigla(archivio, elemento, giorno, mese, anno, annoDoc, note,
                                       descrizione, dare, avere, numero, bollettario, QString());
}

bool AggiornaEstrattoConto(const Documento& doc, RecArchivio* archivio, ELEM* elemento, int giorno,
                           int mese, int anno, const QString& note, const QString& descrizione,
                           double dare, double avere, int modo) {
  return AggiornaEstrattoContoConSigla(archivio, elemento, giorno, mese, anno, doc.Anno, note,
                                       descrizione, dare, avere, doc.Numero,
                                       static_cast<std::uint8_t>(doc.Bollettario),
                                       modo > 0 ? SiglaRifDocumento(doc, modo == 2) : QString());
}

bool AggiornaEstrattoContoConSigla(RecArchivio* archivio, ELEM* elemento, int giorno, int mese,
                                   int anno, int annoDoc, const QString& note,
                                   const QString& descrizione, double dare, double avere,
                                   int numero, std::uint8_t bollettario, const QString& sigla) {
  if (archivio == nullptr || elemento == nullptr) {
    MostraErrore(QStringLiteral("Aggiornamento E/C"));
    return false;
  }
  const QString blocco = NomeBloccoEC(archivio, elemento);
  const bool inSerie = SerieECAttiva;
  const bool giaAperto =
      inSerie && EstrattoAperto && EstrattoAperto->archivio == archivio &&
      EstrattoAperto->elemento == elemento;
  if (inSerie && !giaAperto && EstrattoAperto && !ScriviEstrattoAperto(true)) {
    // The previous party's statement of the run could not be written (the error shown).
    SerieECRiuscita = false;
  }
  if (!giaAperto) {
    if (!ChiediBloccoNominato(blocco, EtichettaBloccoEstrattiConto)) return false;
    CaricaIndiceEstrattoConto(archivio, false, false);
  }
  const int progressivo = ProssimoNumProgrPNota(false);
  if (progressivo <= 0) {
    if (!giaAperto) SbloccaArchivio(blocco);
    return false;
  }
  NodoEstrConto nodo;
  Rec_EstrConto& m = nodo.Mov;
  QString n = NoteVuote(note) ? QStringLiteral("-") : note;
  QString d = descrizione;
  m.Giorno = static_cast<std::uint16_t>(giorno);
  m.Mese = static_cast<std::uint16_t>(mese);
  m.Anno = static_cast<std::uint16_t>(anno);
  SpezzaDescrizioneEC(n, d);
  m.Descrizione = d.left(MaxDescrizioneEC);
  m.Note = NoteConSigla(n, sigla);
  m.Dare = dare;
  m.Avere = avere;
  m.NumProgr = progressivo;
  if (numero > 0) {
    m.NumDoc = numero;
    m.AnnoDoc = static_cast<std::uint16_t>(annoDoc);
    m.Bollettario = bollettario;
  } else {
    m.NumDoc = EstraiNumeroDocumento(m.Descrizione);
    m.AnnoDoc = static_cast<std::uint16_t>(anno);
    m.Bollettario = 0;
  }
  if (inSerie) {
    if (!giaAperto) {
      if (!LeggiPerInserire(archivio, elemento)) {
        SbloccaArchivio(blocco);
        return false;
      }
      EstrattoAperto = EstrattoInSerie{archivio, elemento, blocco, std::move(ListaEstrConto)};
      LiberaEstrattoConto();
    }
    EstrattoAperto->lista.prepend(nodo);
    return true;
  }
  const bool registrato = InserisciMovimentoEC(archivio, elemento, nodo);
  SbloccaArchivio(blocco);
  return registrato;
}

bool AnnullaEstrattoContoDocumento(const Documento& doc, RecArchivio* archivio, ELEM* elemento,
                                   bool pagamento) {
  return AnnullaMovimentiConTesto(archivio, elemento, SiglaRifDocumento(doc, pagamento));
}

bool AnnullaMovimentiConTesto(RecArchivio* archivio, ELEM* elemento, const QString& testo) {
  const QString cercato = testo.trimmed().toUpper();
  if (archivio == nullptr || elemento == nullptr || cercato.isEmpty()) return false;
  return AnnullaMovimenti(archivio, elemento,
                          [&](const Rec_EstrConto& m) { return m.Note.toUpper().contains(cercato); });
}

bool AnnullaMovimentoEstrattoConto(RecArchivio* archivio, ELEM* elemento, int giorno,
                                   std::uint8_t bollettario, int numero, const QString& descrizione,
                                   const QString& note, int annoDoc, int anno, int mese) {
  if (archivio == nullptr || elemento == nullptr) return false;
  QString n = note.isEmpty() ? QStringLiteral("-") : note;
  QString d = descrizione;
  SpezzaDescrizioneEC(n, d);
  d = d.left(MaxDescrizioneEC);
  const QString noteCercate = n.trimmed().toUpper();
  return AnnullaMovimenti(archivio, elemento, [&](const Rec_EstrConto& m) {
    if (m.Note.trimmed().toUpper() == noteCercate && m.Giorno == giorno && m.Mese == mese &&
        m.Anno == anno && m.Descrizione == d)
      return true;
    return m.NumDoc > 0 && m.AnnoDoc == annoDoc && m.NumDoc == numero && m.Bollettario == bollettario;
  });
}

QString NomeBloccoEC(const RecArchivio* archivio, const ELEM* elemento) {
  return NomeFileElemento(QStringLiteral("RecEsC"), archivio->TipoArc7, elemento->CodiceInt);
}

}  // namespace qo
