#pragma once

#include "foundation/files/data_folders.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/multiuser/workstation_locks.h"
#include "registry/archive/archive_context.h"
#include "shell/program_data.h"
#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace qo::test {

// A program folder laid out as a new installation makes it (Altri with its Manuale
// subfolder, so no fall-back applies) and a fixed working date, 15/06/2025.
class DatiProgrammaTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(DirAltri + QStringLiteral("/Manuale")));
    ImpostaOrologioPc([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
    DataPcOk = true;
    ModoRete = false;
    NumPostazioni = 1;
    NumPostazione = 1;
    for (RecArchivio** r :
         {&ArchivioClienti, &ArchivioFornitori, &ArchivioArticoli, &ArchivioContatti})
      LiberaRecArchivio(*r);
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }

  // The folder settings file names this archives folder.
  static void PreparaCartellaSalvata(const QString& cartella) {
    ImpostaCartelleBase(cartella);
    ASSERT_TRUE(SaveDirSys());
  }

  // "InfoMu.dat" with every record 0 except one slot.
  static void ScriviFileBlocchi(QFile& file, int slot, qint32 valore) {
    QByteArray dati(NumRecInfoMu * 4, '\0');
    qToLittleEndian<qint32>(valore, dati.data() + 4 * slot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(dati), dati.size());
    file.close();
  }
  static qint32 LeggiSlot(QFile& file, int slot) {
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray dati = file.readAll();
    file.close();
    if (dati.size() < 4 * (slot + 1)) return -1;
    return qFromLittleEndian<qint32>(dati.constData() + 4 * slot);
  }
};

}  // namespace qo::test
