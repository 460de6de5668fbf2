#include "retail/completion/sale_files.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/tables/file_helpers.h"
#include "retail/sale/work_files.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QDir>
#include <QFileInfo>

namespace qo {

QString NomeVenditaCorrente;

namespace {

// The last name given with a counter: the next sale of the same second starts looking from
// there, not from "_2" again.
QString UltimaBaseNumerata;
int UltimoNumeroBase = 0;

}  // namespace

void AzzeraStatoFileVendite() {
  NomeVenditaCorrente.clear();
  UltimaBaseNumerata.clear();
  UltimoNumeroBase = 0;
}

QString CartellaVendite(bool storico) {
  return storico ? ParametriEditor.CartellaStorico : CartellaOffLine;
}

QString EstensioneRigheVendita(bool storico) {
  return storico ? EstensioneRigheStorico : EstensioneRigheOffLine;
}

QString EstensioneDatiVendita(bool storico) {
  return storico ? EstensioneDatiStorico : EstensioneDatiOffLine;
}

QString NomeBaseVendita() {
  const QDate data = DateTimeInQDate(DataLavoro());
  const QTime ora = AdessoPc().time();
  // The workstation number in plain digits (the number text without its thousands
  // separators), empty for 0.
  const QString postazione = NumPostazione == 0 ? QString() : QString::number(NumPostazione);
  return SoloStampabili(PrefissoFileVendita + data.toString(QStringLiteral("yyyy-MM-dd")) +
                        QLatin1Char(' ') + ora.toString(QStringLiteral("hh:mm:ss")) +
                        QLatin1Char(' ') + postazione + QLatin1Char(' ') + postazione);
}

namespace {

// Whether a file of the pair (rows, their texts, state) of the kind is in the folder, whatever
// the case of its name.
bool CoppiaVenditaEsiste(const QString& base, bool storico) {
  const QString righe = base + QLatin1Char('.') + EstensioneRigheVendita(storico);
  return platform::EsisteFile(righe) || platform::EsisteFile(NomeFileStrRighe(righe)) ||
         platform::EsisteFile(base + QLatin1Char('.') + EstensioneDatiVendita(storico));
}

}  // namespace

QString NomeFileVendita(bool storico) {
  const QString cartella = CartellaVendite(storico);
  const QString nome = NomeBaseVendita();
  const QString base = PercorsoInCartella(cartella, nome);
  if (!CoppiaVenditaEsiste(base, storico)) return base;
  const int primo = base == UltimaBaseNumerata ? UltimoNumeroBase + 1 : 2;
  for (int n = primo;; ++n) {
    const QString altro = base + QLatin1Char('_') + QString::number(n);
    if (CoppiaVenditaEsiste(altro, storico)) continue;
    UltimaBaseNumerata = base;
    UltimoNumeroBase = n;
    return altro;
  }
}

QString SalvaVenditaSuFile(const Vendita& vendita, bool storico) {
  const bool nuova = !(storico && !NomeVenditaCorrente.isEmpty());
  const QString base = nuova ? NomeFileVendita(storico) : NomeVenditaCorrente;
  const QString nomeRighe = base + QLatin1Char('.') + EstensioneRigheVendita(storico);
  const QString nomeDati = base + QLatin1Char('.') + EstensioneDatiVendita(storico);
  // Every row of the sale: the pair is what an on-line station concludes, and the conclusion
  // takes all the rows, marked or not.
  if (!SalvaRigheSuFile(vendita.righe, nomeRighe, false)) {
    ControllaIOScrittura(QStringLiteral("SalvaIn ") + nomeRighe);
    MostraErrore(QStringLiteral("Non è stato possibile scrivere le righe della vendita su \"") +
                 nomeRighe + QLatin1Char('"'));
    if (nuova) {
      platform::RimuoviFile(nomeRighe);
      platform::RimuoviFile(NomeFileStrRighe(nomeRighe));
      ControllaIOScrittura();
    }
    return QString();
  }
  // The state file last: it is what the off-line import looks for, so a pair is listed only
  // once both files are written.
  if (!SalvaDatiVendita(vendita.stato, nomeDati, true)) {
    if (nuova) {
      platform::RimuoviFile(nomeRighe);
      platform::RimuoviFile(NomeFileStrRighe(nomeRighe));
      ControllaIOScrittura();
    }
    return QString();
  }
  if (storico) NomeVenditaCorrente.clear();
  return base;
}

bool CaricaRigheVendita(RigheDocumento& righe, const QString& nomeFile, QString& motivo) {
  righe.Libera();
  const QString percorso = platform::TrovaPercorso(nomeFile);
  const QFileInfo info(percorso);
  if (!info.isFile()) return true;
  const qint64 dimensione = info.size();
  if (dimensione % DimRecDettaglioDoc != 0) {
    motivo = QStringLiteral("la sua lunghezza non è un numero intero di righe");
    return false;
  }
  RigheDocumento lette;
  if (!CaricaRigheDaFile(lette, percorso) || lette.Conta() != dimensione / DimRecDettaglioDoc) {
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile);
    motivo = QStringLiteral("non tutte le righe si possono leggere");
    return false;
  }
  righe = std::move(lette);
  return true;
}

bool LeggiVenditaDaFile(Vendita& vendita, const QString& base, bool storico) {
  const QString nomeRighe = base + QLatin1Char('.') + EstensioneRigheVendita(storico);
  const QString nomeDati = base + QLatin1Char('.') + EstensioneDatiVendita(storico);
  RigheDocumento righe;
  QString motivo;
  if (!CaricaRigheVendita(righe, nomeRighe, motivo)) {
    Avvisa(QStringLiteral("il file \"") + nomeRighe + QStringLiteral("\" è danneggiato (") +
           motivo + QStringLiteral("): la vendita non è stata letta"));
    return false;
  }
  StatoVendita stato = vendita.stato;
  if (LeggiDatiVendita(stato, nomeDati, true) == EsitoLetturaDati::Danneggiato) return false;
  vendita.stato = stato;
  vendita.righe = std::move(righe);
  vendita.copia = QList<bool>(vendita.righe.Conta(), false);
  // Only a pair read whole becomes the sale's name: a history write then rewrites it.
  NomeVenditaCorrente = base;
  return true;
}

bool LeggiVenditaDaFile(Vendita& vendita, bool storico) {
  const QString estensione = EstensioneDatiVendita(storico);
  if (!ScegliFileDaAprire(TitoloStoricoVendita, QString(), CartellaVendite(storico),
                          QStringLiteral("Storico|*.") + estensione, estensione))
    return false;
  const QString scelto = NomeFileScelto;
  const QFileInfo info(scelto);
  const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
  return LeggiVenditaDaFile(vendita, base, storico);
}

bool EsistonoVenditeOffLine() {
  if (CartellaOffLine.trimmed().isEmpty()) return false;
  QDir cartella(CartellaOffLine);
  cartella.setNameFilters({QStringLiteral("*.") + EstensioneDatiOffLine});
  // Any attribute, and the extension in any case (names written on Windows).
  cartella.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  return !cartella.entryList().isEmpty();
}

}  // namespace qo
