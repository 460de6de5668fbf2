#include "receivables/statement_invoice_column.h"

#include "receivables/statement_index.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"

#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qo {

namespace {

// Records read in one go by the pass over the movement file.
constexpr qint64 RecordPerLetturaFattureInAvere = 1024;

// Log codes of the statements' log: the answer "Si" and "No" to a question.
constexpr int CodiceLogRispostaSi = 21;
constexpr int CodiceLogRispostaNo = 22;

QString QuantitaFatture(int n) {
  return n == 1 ? QStringLiteral("1 fattura") : QString::number(n) + QStringLiteral(" fatture");
}

QString QuantitaClienti(int n) {
  return n == 1 ? QStringLiteral("1 cliente") : QString::number(n) + QStringLiteral(" clienti");
}

QString DomandaFattureInAvere(int fatture, int clienti) {
  const bool una = fatture == 1;
  return (clienti == 1 ? QStringLiteral("Nell'Estratto Conto di un cliente ")
                       : QStringLiteral("Negli Estratti Conto di ") + QuantitaClienti(clienti) +
                             QLatin1Char(' ')) +
         (una ? QStringLiteral("c'è ") : QStringLiteral("ci sono ")) + QuantitaFatture(fatture) +
         (una ? QStringLiteral(" di vendita registrata")
              : QStringLiteral(" di vendita registrate")) +
         QStringLiteral(
             " da una versione precedente del programma nella colonna \"Avere\", che è quella "
             "degli incassi: il saldo somma gli incassi alle fatture invece di sottrarli.\n") +
         (una ? QStringLiteral("Sposto la fattura")
              : QStringLiteral("Sposto le ") + QuantitaFatture(fatture)) +
         QStringLiteral(" nella colonna \"Dare\"?");
}

QString NomeElementoEC(const RecArchivio* archivio, const ELEM* elemento) {
  return PrimoCampoElemento(archivio, elemento).trimmed() + QStringLiteral(" [") +
         QString::number(elemento->CodiceInt) + QLatin1Char(']');
}

// The movements of the list that the rule recognises.
int ContaFattureInAvere() {
  return static_cast<int>(
      std::count_if(ListaEstrConto.cbegin(), ListaEstrConto.cend(),
                    [](const NodoEstrConto& n) { return FatturaClienteInAvere(n.Mov); }));
}

// Moves the element's invoices into "Dare" under the party's lock, through the ordinary read
// and save; the number moved, -1 when the statement could not be locked, read or saved.
int SpostaFattureInDare(RecArchivio* archivio, ELEM* elemento) {
  const QString blocco =
      NomeFileElemento(QStringLiteral("RecEsC"), archivio->TipoArc7, elemento->CodiceInt);
  if (!ChiediBloccoNominato(blocco, EtichettaBloccoEstrattiConto)) return -1;
  int spostate = -1;
  bool incompleto = false;
  if (LeggiEstrattoConto(archivio, elemento, nullptr, &incompleto) && !incompleto) {
    spostate = 0;
    for (NodoEstrConto& n : ListaEstrConto) {
      if (!FatturaClienteInAvere(n.Mov)) continue;
      n.Mov.Dare = n.Mov.Avere;
      n.Mov.Avere = 0.0;
      ++spostate;
    }
    if (spostate > 0 && !SalvaEstrattoConto(archivio, elemento)) spostate = -1;
  }
  LiberaEstrattoConto();
  SbloccaArchivio(blocco);
  return spostate;
}

// The amounts, the document number and the state of the stored movement at dati (a whole
// record), read in place: a movement that fails them is no invoice in "Avere" whatever its
// notes say. The pass over the movement file decodes (texts and all) only the others: most
// movements of a large file are passed over without a copy.
bool PossibileFatturaInAvere(const char* dati) {
  const auto importo = [dati](int posizione) {
    const quint64 bit = qFromLittleEndian<quint64>(dati + posizione);
    double v;
    std::memcpy(&v, &bit, sizeof v);
    return v;
  };
  if (dati[LunghezzaMovimentoEC - 1] != StatoValidoEC) return false;
  const double avere = importo(6);
  const double dare = importo(14);
  const std::int32_t numDoc = qFromLittleEndian<qint32>(dati + 22);
  return !(dare != 0.0 || avere == 0.0 || numDoc <= 0);
}

}  // namespace

bool FatturaClienteInAvere(const Rec_EstrConto& m) {
  if (m.Dare != 0.0 || m.Avere == 0.0 || m.NumDoc <= 0) return false;
  const QString note = m.Note.trimmed().toUpper();
  if (!note.startsWith(QStringLiteral("NS "))) return false;
  static const QRegularExpression sigla(QStringLiteral("\\(([VA])[^()]*\\)([EP])$"));
  const QRegularExpressionMatch r = sigla.match(note);
  if (!r.hasMatch()) return true;
  return r.captured(1) == QStringLiteral("V") && r.captured(2) == QStringLiteral("E");
}

QList<std::int32_t> ElementiConFattureInAvere(const RecArchivio* archivio) {
  QList<std::int32_t> codici;
  if (archivio == nullptr) return codici;
  const QString percorso = NomeFileEstrattoConto(archivio->NUMARCH, QStringLiteral("ARC"));
  if (!platform::EsisteFile(percorso)) return codici;
  const int slot = SlotMultiUtEstrattoConto(archivio);
  if (BloccaFileMultiUt(slot, true) != 0) return codici;
  platform::FileDati file;
  if (file.Apri(percorso, platform::FileDati::Modo::Lettura)) {
    QSet<std::int32_t> visti;
    const qint64 numRec = file.Dimensione() / LunghezzaMovimentoEC;
    std::vector<char> blocco(
        static_cast<size_t>(RecordPerLetturaFattureInAvere * LunghezzaMovimentoEC));
    for (qint64 primo = 0; primo < numRec; primo += RecordPerLetturaFattureInAvere) {
      const qint64 quanti = std::min(RecordPerLetturaFattureInAvere, numRec - primo);
      const qint64 letti = file.LeggiFino(primo * LunghezzaMovimentoEC, blocco.data(),
                                          quanti * LunghezzaMovimentoEC);
      if (letti < quanti * LunghezzaMovimentoEC) break;
      for (qint64 i = 0; i < quanti; ++i) {
        const char* dati = blocco.data() + i * LunghezzaMovimentoEC;
        if (!PossibileFatturaInAvere(dati)) continue;
        FileRec_EstrConto rec;
        DecodificaMovimentoEC(QByteArray(dati, LunghezzaMovimentoEC), rec);
        if (rec.Stato != StatoValidoEC || !FatturaClienteInAvere(rec.Mov)) continue;
        if (!visti.contains(rec.CodiceElemento)) {
          visti.insert(rec.CodiceElemento);
          codici.append(rec.CodiceElemento);
        }
      }
    }
    file.Chiudi();
  }
  ControllaIOLettura(percorso);
  SbloccaFileMultiUt(slot, false, false);
  return codici;
}

EsitoFattureInAvere ControllaFattureClientiInAvere(RecArchivio* archivio) {
  EsitoFattureInAvere esito;
  if (archivio == nullptr || archivio->PE == nullptr) return esito;
  const QList<std::int32_t> codici = ElementiConFattureInAvere(archivio);
  if (codici.isEmpty()) return esito;

  // Only the movements that belong to a statement count: each candidate's statement is read
  // through its chain.
  CaricaIndiceEstrattoConto(archivio, false, false);
  // Looked up by set, each code once: a registry of many elements with many candidates costs
  // one walk, not elements times candidates.
  QSet<std::int32_t> daLeggere(codici.cbegin(), codici.cend());
  std::vector<ELEM*> elementi;
  for (ELEM* e = archivio->PE; e != nullptr && !daLeggere.isEmpty(); e = e->Psucc) {
    // The first element of a code in list order is the one read; later ones are passed over.
    if (!daLeggere.remove(e->CodiceInt)) continue;
    bool incompleto = false;
    int n = 0;
    if (LeggiEstrattoConto(archivio, e, nullptr, &incompleto)) n = ContaFattureInAvere();
    LiberaEstrattoConto();
    if (n == 0) continue;
    elementi.push_back(e);
    esito.trovate += n;
  }
  esito.clienti = static_cast<int>(elementi.size());
  if (esito.trovate == 0) return esito;

  const QString domanda = DomandaFattureInAvere(esito.trovate, esito.clienti);
  esito.chiesto = true;
  if (!Conferma(domanda)) {
    ScriviLog(LogEstrattiConto,
              QStringLiteral("Domanda: [") + domanda + QStringLiteral("]. Risposta No"),
              CodiceLogRispostaNo);
    return esito;
  }
  ScriviLog(LogEstrattiConto,
            QStringLiteral("Domanda: [") + domanda + QStringLiteral("]. Risposta Si"),
            CodiceLogRispostaSi);

  QStringList nonCorretti;
  for (ELEM* e : elementi) {
    const int spostate = SpostaFattureInDare(archivio, e);
    if (spostate < 0) {
      nonCorretti << NomeElementoEC(archivio, e);
      continue;
    }
    esito.spostate += spostate;
    ScriviLog(LogEstrattiConto,
              QStringLiteral("Fatture spostate da Avere a Dare: ") + QString::number(spostate) +
                  QStringLiteral(" - ") + NomeElementoEC(archivio, e),
              CodiceLogRispostaSi);
  }
  QString testo = QStringLiteral("Spostate nella colonna \"Dare\": ") +
                  QuantitaFatture(esito.spostate) + QLatin1Char('.');
  if (!nonCorretti.isEmpty())
    testo += QStringLiteral("\nNon è stato possibile correggere l'Estratto Conto di: ") +
             nonCorretti.join(QStringLiteral(", ")) +
             QStringLiteral(".\nLa correzione sarà proposta di nuovo al prossimo avvio.");
  MostraTesto(testo);
  return esito;
}

}  // namespace qo
