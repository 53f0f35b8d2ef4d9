// The profile as the .NET side of the game knows it: one record of
// CargarYGuardar.DatosAGuardar, stored with BinaryFormatter.
//   write FILE [sin-nombre]   serializes the known test profile (without nickname if asked)
//   read FILE                 deserializes FILE and prints every field as Name=value
// The nickname prints as NombrePlayer="text", or NombrePlayer=null when there is none.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class CargarYGuardar
{
    [Serializable]
    public class DatosAGuardar
    {
        public int Monedas;
        public bool AnunciosEliminadosComprado;
        public int CalidadGrafica;
        public bool NickNameYaEstablecido;
        public int NivelPlayer;
        public int ExperienciaPlayer;
        public string NombrePlayer;
        public int ValorAuto;
        public bool Auto0Desbloqueado;
        public bool Auto1Desbloqueado;
        public bool Auto2Desbloqueado;
        public bool Auto3Desbloqueado;
        public bool Auto4Desbloqueado;
        public bool Auto5Desbloqueado;
        public bool Auto6Desbloqueado;
        public bool Auto7Desbloqueado;
        public bool Auto8Desbloqueado;
        public bool Auto9Desbloqueado;
        public bool Auto10Desbloqueado;
        public bool Auto11Desbloqueado;
        public bool Auto12Desbloqueado;
        public bool Auto13Desbloqueado;
        public bool Auto14Desbloqueado;
        public bool Auto15Desbloqueado;
        public bool Auto16Desbloqueado;
        public bool Auto17Desbloqueado;
        public bool Auto18Desbloqueado;
    }
}

public static class Perfil
{
    // The same known profile as perfil_tool.cpp writes.
    static CargarYGuardar.DatosAGuardar PerfilConocido(bool conNombre)
    {
        var d = new CargarYGuardar.DatosAGuardar();
        d.Monedas = 1234567;
        d.AnunciosEliminadosComprado = true;
        d.CalidadGrafica = 2;
        d.NickNameYaEstablecido = conNombre;
        d.NivelPlayer = 17;
        d.ExperienciaPlayer = -42;
        d.NombrePlayer = conNombre ? "\u00D1and\u00FA P\u00E9rez \u20AC \U0001F3CE" : null;
        d.ValorAuto = 65536;
        for (int i = 0; i <= 18; i++)
        {
            typeof(CargarYGuardar.DatosAGuardar).GetField("Auto" + i + "Desbloqueado")
                .SetValue(d, i % 3 == 0 || i == 18);
        }
        return d;
    }

    static string Texto(object valor)
    {
        if (valor == null) return "null";
        if (valor is bool) return (bool)valor ? "true" : "false";
        if (valor is string) return "\"" + (string)valor + "\"";
        return valor.ToString();
    }

    static int Main(string[] args)
    {
        if (args.Length >= 2 && args[0] == "write")
        {
            bool conNombre = !(args.Length == 3 && args[2] == "sin-nombre");
            using (var archivo = File.Create(args[1]))
                new BinaryFormatter().Serialize(archivo, PerfilConocido(conNombre));
            return 0;
        }
        if (args.Length == 2 && args[0] == "read")
        {
            object leido;
            using (var archivo = File.OpenRead(args[1]))
                leido = new BinaryFormatter().Deserialize(archivo);
            var datos = (CargarYGuardar.DatosAGuardar)leido;
            var salida = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            salida.NewLine = "\n";
            foreach (var campo in typeof(CargarYGuardar.DatosAGuardar).GetFields())
                salida.WriteLine(campo.Name + "=" + Texto(campo.GetValue(datos)));
            salida.Flush();
            return 0;
        }
        Console.Error.WriteLine("usage: Perfil.exe write FILE [sin-nombre] | read FILE");
        return 2;
    }
}
