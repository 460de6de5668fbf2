/*
 * Names, reads and writes a summary's settings file and its separate file of visible columns, and
 * turns the stored column order into positions. Reading and writing both go through the line table
 * of Tracciato, so a value has the same line number in both directions. The order is text of
 * numbers separated by "|", counted from 1: TestoOrdineColonne writes it, OrdineColonneEditor and
 * ApplicaOrdineColonne parse it.
 */
#include "document_summaries/summary_settings.h"

#include "document_summaries/summary_options.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

namespace {

const QString VersioneImpostazioni = QStringLiteral("Vesione310317");

// The 21 lines of the file, over the values of i and the version line.
std::vector<RigaParametri> Tracciato(ImpostazioniRiepilogo& i, QString& versione,
                                     TracciatoParametri& t) {
  // The rows refer to i and versione themselves, so both must outlive the returned vector:
  // LeggiRighe gets just the rows and fills the values through them.
  t.Testo(1, versione, VersioneImpostazioni);
  t.Flag(2, i.OrdinePersonalizzato, false);
  t.Ignorato(3, TipoRiga::Flag);
  t.Flag(4, i.StampaTotali, false);
  t.Intero(5, i.StampareTotali, 0);
  t.Intero(6, i.AnalisiDivisi, 0);
  t.Intero(7, i.AnalisiValori, 0);
  t.Testo(8, i.OrdineColonne, QString());
  t.Flag(9, i.BaseImponibile, false);
  t.Flag(10, i.SoloIncassati, false);
  t.Testo(11, i.PercProvvigione, QString());
  t.Flag(12, i.ProvvigioneSuMargine, false);
  t.Flag(13, i.SoloImportiRighe, false);
  t.Intero(14, i.FontePercentuale, 0);
  t.Intero(15, i.AgenteOSub, 0);
  t.Intero(16, i.CampoPercentuale, 0);
  t.Flag(17, i.EvidenziaPec, false);
  t.Intero(18, i.CampoImporto, 0);
  t.Flag(19, i.NascondiPrimaColonna, false);
  t.Intero(20, i.ColonnaPercentuale, 0);
  t.Flag(21, i.BasePeso, false);
  // 21 is the last line number declared above and has to follow when a line is added.
  t.Controlla(21);
  return t.Righe();
}

}  // namespace

QString NomeFileImpostazioniRiepilogo(int tipo, QChar serie, int modo, bool ritenute,
                                      bool rigaPerIva, bool conai, bool conaiDettaglio) {
  // Type 2, series A, mode 1 with withholding and one row per VAT rate gives "Pst__2A_1_R_I". The
  // suffix order differs from the parameter order.
  QString nome =
      QStringLiteral("Pst__") + QString::number(tipo) + serie + u'_' + QString::number(modo);
  if (ritenute) nome += QStringLiteral("_R");
  if (conai) nome += QStringLiteral("_C");
  if (conaiDettaglio) nome += QStringLiteral("_E");
  if (rigaPerIva) nome += QStringLiteral("_I");
  return PercorsoFileAzienda(nome, QStringLiteral("dat"));
}

QString NomeImpostazioniRiepilogo(const QString& file) {
  return QFileInfo(file).completeBaseName();
}

QString NomeImpostazioniRiepilogo(const QString& file, int modo, int azioneFE, int sottoModoFE) {
  QString nome = NomeImpostazioniRiepilogo(file);
  if (modo == RiepilogoElettronici)
    nome += u'_' + QString::number(azioneFE) + u'_' + QString::number(sottoModoFE);
  return nome;
}

QString NomeImpostazioniDettaglio(const QString& nomeRiepilogo) {
  return nomeRiepilogo + QStringLiteral("_Dett");
}

QString NomeImpostazioniRegistro(const QString& nomeRiepilogo) {
  return nomeRiepilogo + QStringLiteral("_Reg");
}

bool LeggiImpostazioniRiepilogo(const QString& file, ImpostazioniRiepilogo& i) {
  // The caller's values are reset first and replaced after a complete read, so each failure leaves
  // the defaults.
  i = ImpostazioniRiepilogo();
  if (file.trimmed().isEmpty()) return false;
  ImpostazioniRiepilogo letti;
  QString versione;
  TracciatoParametri t(file);
  const std::vector<RigaParametri> righe = Tracciato(letti, versione, t);
  ApplicaPredefiniti(righe);
  LettoreParametri lettore;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(lettore, apertoOk, file, false)) return false;
  LeggiRighe(lettore, righe);
  lettore.Chiudi(file, versione == VersioneImpostazioni);
  // The table's default for both bases is false, unlike the struct's, so a file with neither
  // chosen ends up on the taxable amount.
  if (!letti.BaseImponibile && !letti.BasePeso) letti.BaseImponibile = true;
  i = letti;
  return true;
}

bool SalvaImpostazioniRiepilogo(const QString& file, const ImpostazioniRiepilogo& i) {
  if (file.trimmed().isEmpty()) return false;
  // The table needs modifiable references, hence the copy of the constant values.
  ImpostazioniRiepilogo valori = i;
  QString versione = VersioneImpostazioni;
  TracciatoParametri t(file);
  const std::vector<RigaParametri> righe = Tracciato(valori, versione, t);
  ScrittoreParametri scrittore;
  if (!ApriFileParametriScrittura(scrittore, false, file)) return false;
  ScriviRighe(scrittore, righe);
  return scrittore.Chiudi();
}

void ApplicaOrdineColonne(SchemaColonneRiep& colonne, const QString& ordine) {
  const int conta = colonne.Conta();
  const QStringList campi = ordine.split(u'|');
  const SchemaColonneRiep predefinite = colonne;
  // Column 0 is not moved. With 6 columns and "1|2|5|3|4|", default column 5 is found in field 3
  // and goes to position 3, while column 3 goes to position 4. Reading from the untouched copy
  // keeps a column already overwritten available for its new place.
  for (int d = 1; d < conta; ++d) {
    int posizione = d;
    for (int i = 1; i <= conta - 1 && i <= campi.size(); ++i) {
      bool ok = false;
      if (campi[i - 1].trimmed().toInt(&ok) == d && ok) {
        if (i < conta) posizione = i;
        break;
      }
    }
    colonne.Tipi[static_cast<std::size_t>(posizione)] =
        predefinite.Tipi[static_cast<std::size_t>(d)];
    colonne.Intestazioni[posizione] = predefinite.Intestazioni[d];
  }
}

std::vector<int> OrdineColonneEditor(const QString& ordine, int conta) {
  std::vector<int> numeri;
  const int righe = std::max(conta - 1, 0);
  numeri.reserve(static_cast<std::size_t>(righe));
  const QStringList campi = ordine.split(u'|');
  for (int k = 1; k <= righe; ++k) {
    bool ok = false;
    int n = k - 1 < campi.size() ? campi[k - 1].trimmed().toInt(&ok) : 0;
    // With conta 4, "2|1|x|" gives 2, 1, 3: the third field is no number, so row 3 takes its own.
    if (!ok || n <= 0 || n > righe) n = k;
    numeri.push_back(n);
  }
  return numeri;
}

QString TestoOrdineColonne(const QStringList& numeri) {
  QString testo;
  for (const QString& n : numeri) {
    QString cella;
    // A "|" left inside a cell would split it into two fields when the order is parsed.
    for (const QChar ch : n)
      if (ch.unicode() >= 32 && ch.unicode() != 127) cella += ch == u'|' ? u' ' : ch;
    testo += cella + u'|';
  }
  return testo;
}

QString NomeFileColonneDefault(const QString& nomeImpostazioni) {
  return PercorsoFileSysAzienda(QStringLiteral("ColAtt_") + nomeImpostazioni,
                                QStringLiteral("dat"));
}

bool ColonnaVisibile(const QString& spunte, int colonna) {
  if (spunte.isEmpty()) return true;
  // With "SSN", column 2 is hidden by its "N" and column 3 because the set has ended.
  return colonna >= 0 && colonna < spunte.size() && spunte[colonna] == u'S';
}

bool SaveColAttive(const QString& spunte, const QString& file) {
  if (file.isEmpty()) return false;
  QString errore;
  if (platform::SalvaFileIntero(file, (spunte + QStringLiteral("\r\n")).toLatin1(), &errore))
    return true;
  ErroreTradotto(QStringLiteral("SaveColAttive >>> ") + file + QStringLiteral(": ") + errore);
  return false;
}

QString LoadColAttive(const QString& file) {
  if (file.isEmpty() || !platform::EsisteFile(file)) return QString();
  QByteArray dati;
  if (!platform::LeggiFileIntero(file, dati)) return QString();
  // Trimming takes off the carriage return that SaveColAttive writes before the line feed.
  const QByteArray riga = dati.split('\n').value(0).trimmed();
  return QString::fromLatin1(riga);
}

}  // namespace qo
