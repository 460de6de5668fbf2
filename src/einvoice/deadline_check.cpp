/*
 * Scans the sales-invoice stores for documents still lacking the sent mark or the exchange-system
 * data, and turns the findings into table text. CercaFattureDaInviare fixes the date limits once,
 * then opens one store per series and year and copies each header that passes into a row. The rows
 * keep their own values, so CelleControlloInvio can format them after the stores are closed and
 * unlocked. The working date is shared program state: the same parameters give other rows when it
 * changes.
 */
#include "einvoice/deadline_check.h"

#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/archive/registry_names.h"

#include <algorithm>

namespace qo {

namespace {

// Exchange-system data shorter than this hold no identifier.
constexpr int LunghezzaMinimaDatiSdi = 15;
// Output-state bit 4: sent by certified mail (or marked as sent through the portal).
constexpr int BitInviatoPec = 8;

// Kind 1 needs both conditions: 14 characters of exchange data with StatoFE 0 count, 15 characters
// or another StatoFE do not. Other kinds test the output state alone: 5 & 8 is 0, so the invoice
// counts; 12 & 8 is 8, so it does not.
bool FatturaConta(const Rec_TestFatt2v& t, int tipo) {
  if (tipo == 1) return t.sDati_SdI.size() < LunghezzaMinimaDatiSdi && t.StatoFE == 0;
  return (t.StampatoDoc3 & BitInviatoPec) == 0;
}

}  // namespace

void DataInizialeControllo(int valore, int& giorno, int& mese, int& anno) {
  if (valore > 999) {
    ScomponiDateTime(valore, giorno, mese, anno);
  } else {
    giorno = 1;
    mese = 1;
    anno = 2019;
  }
}

std::vector<RigaControlloInvio> CercaFattureDaInviare(const ParametriControlloInvio& p) {
  std::vector<RigaControlloInvio> righe;
  int g = 0, m = 0, a = 0;
  // With 5 days excluded on 20 March the upper limit is 15 March; both limits are inclusive, so an
  // invoice of that day is still listed.
  DataLavoroPiuGiorni(-p.giorniEsclusi, g, m, a);
  const int limiteAlto = CodificaDataValida(g, m, a);
  const int limiteBasso = CodificaDataValida(p.giorno, p.mese, p.anno);

  std::vector<int> serie = p.serie;
  if (serie.empty()) serie.push_back(0);
  constexpr int tipo = TipoDocFattura;
  for (int s : serie) {
    const int indice = std::clamp(s, 0, NumSerieDoc - 1);
    for (int anno = p.anno; anno <= AnnoLavoro; ++anno) {
      // Locked by another workstation: skipped.
      if (BloccaArchivioDoc(tipo, anno, indice)) continue;
      // The store lock is held from here to SbloccaArchivioDoc: a continue or return added at this
      // level would leave the store locked.
      platform::FileDati file;
      if (file.Apri(NomeFileDoc(tipo, anno, indice, QStringLiteral("TST"), false),
                    platform::FileDati::Modo::Lettura)) {
        const qint64 numero = NumeroRecord(file, DimRecTestataDoc);
        const QString nomeStr = NomeFileDoc(tipo, anno, indice, QStringLiteral("STR"), false);
        FileRec_TestFatt2v letta;
        for (qint64 n = 0; n < numero; ++n) {
          // A header that cannot be read ends this store only; the rows already found stay and the
          // next store is still scanned.
          if (!LeggiTestataDoc(file, n, nomeStr, letta)) break;
          if (letta.Stato2 == 'A' || letta.Stato2 == 'V') continue;
          const Rec_TestFatt2v& t = letta.REC;
          if (!FatturaConta(t, p.tipo)) continue;
          const int chiave = CodificaDataValida(t.DGG, t.DMM, t.DAA);
          if (chiave < limiteBasso || chiave > limiteAlto) continue;
          RigaControlloInvio r;
          r.giorni = ContaGiorni(t.DGG, t.DMM, t.DAA, GiornoLavoro, MeseLavoro, AnnoLavoro);
          r.numDoc = t.NumDoc;
          r.giorno = t.DGG;
          r.mese = t.DMM;
          r.anno = t.DAA;
          r.numeroAlfa = t.ALFN_FATT2;
          r.statoUscita = t.StampatoDoc3;
          r.nome = SpaziPerSeparatori(t.DestFattNom1 + QLatin1Char(' ') + t.DestFattNom2).trimmed();
          r.totale = t.TOT_FATTURA;
          r.notaCredito = t.NotaCreditoOk;
          r.fileXml = t.nf_Xml;
          r.serie = QChar(u'A' + indice);
          righe.push_back(std::move(r));
        }
        file.Chiudi();
      }
      platform::LeggiRisultatoIO();
      SbloccaArchivioDoc(tipo, anno, indice);
    }
  }
  return righe;
}

QStringList CelleControlloInvio(const RigaControlloInvio& r, int n) {
  const double totale = r.notaCredito ? -r.totale : r.totale;
  // The order is that of TitoliTabella in the window, which also aligns and colours columns by
  // number: a cell moved here must move there too.
  return {QString::number(n),
          QString::number(r.giorni),
          r.numDoc == 0 ? QString() : QString::number(r.numDoc),
          QStringLiteral("%1/%2/%3")
              .arg(r.giorno, 2, 10, QLatin1Char('0'))
              .arg(r.mese, 2, 10, QLatin1Char('0'))
              .arg(r.anno, 4, 10, QLatin1Char('0')),
          r.numeroAlfa,
          TestoStatoUscita(r.statoUscita),
          r.nome,
          ImportoStd(totale, true),
          r.fileXml,
          QString(r.serie)};
}

QString TestoConteggioControllo(int tipo, int conteggio) {
  if (conteggio == 0) return QString();
  const QString numero = FormattaNumero(1, false, conteggio);
  if (tipo == 1) return QStringLiteral("Importare i Dati dal SdI di ") + numero + QStringLiteral(" doc.");
  return QStringLiteral("N. ") + numero + QStringLiteral(" doc. da inviare con pec al SdI");
}

}  // namespace qo
